/*
 * Checks how cart and invoice data become text for the server and how the server's texts are read
 * back. Most tests come in pairs: a _data slot fills a table of inputs and expected results, and
 * the slot of the same name runs once per row. The tests move from single numbers and amounts to
 * escapes, to whole header and item texts joined with "||", and then to complete JSON carts and
 * short answers. The working date is set once before the tests run, and the expected strings fix
 * both the order of the fields and which characters are escaped in which field.
 */
#include "WorkedExamples.h"
#include "core/CartLines.h"
#include "core/Consts.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace CartLines;

#include <functional>

using Escape = std::function<QString(const QString&)>;
// QFETCH reads its values out of a table of typed columns, so the function type has to be known to
// Qt's meta-type system before it can serve as a column in escapesPerField_data.
Q_DECLARE_METATYPE(Escape)

class CartLinesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot once before the other tests. A fixed working date keeps results that
    // take it as a default, such as the cleared header in readingTheCart, independent of the day
    // of the run.
    void initTestCase() { Consts::SystemDate = QDateTime(QDate(2026, 3, 5), QTime(9, 30)); }

    // The text is plain decimal for everyday amounts and small fractions, and turns to an exponent
    // only for something as large as 1e20. The sum 0.1 + 0.2 is stored as 0.30000000000000004 and
    // must still give "0.3", while negative zero must lose its sign.
    void numbersInTheirDefaultText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimals") << 12.5 << u"12.5"_s;
        QTest::newRow("whole") << 970.0 << u"970"_s;
        QTest::newRow("no exponent for large amounts") << 120000.0 << u"120000"_s;
        QTest::newRow("no binary noise") << 0.1 + 0.2 << u"0.3"_s;
        QTest::newRow("small") << 0.00001 << u"0.00001"_s;
        QTest::newRow("negative zero") << -0.0 << u"0"_s;
        QTest::newRow("huge") << 1e20 << u"1e+20"_s;
    }
    // Each row is checked both ways. The way back can use QCOMPARE even for 0.1 + 0.2, because
    // QCOMPARE compares doubles with a small relative tolerance, so 0.3 read from the text counts
    // as equal to the noisy sum.
    void numbersInTheirDefaultText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numberText(value), text);
        QCOMPARE(numberOf(text), value);
    }

    // The two discounts are percentages applied one after the other: 10 * 3 = 30, less 10% is 27,
    // less 5% is 25.65. Adding them up would give 25.5 here, and in the row with two discounts of
    // 50 it would give 0 instead of 25.
    void lineAmount_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("dealerdisc");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("amount");
        QTest::newRow("both discounts") << 10.0 << 3.0 << 10.0 << 5.0 << 25.65;
        QTest::newRow("no discount") << 12.5 << 2.0 << 0.0 << 0.0 << 25.0;
        QTest::newRow("discounts multiply") << 100.0 << 1.0 << 50.0 << 50.0 << 25.0;
        QTest::newRow("not rounded") << 0.1 << 3.0 << 0.0 << 0.0 << 0.1 * 3;
    }
    void lineAmount() {
        QFETCH(double, price);
        QFETCH(double, qty);
        QFETCH(double, dealerdisc);
        QFETCH(double, discount);
        QFETCH(double, amount);
        // The namespace is spelled out because the slot has the same name and hides the function
        // inside the class. Without it the call would resolve to the slot, which takes no
        // arguments. The same holds for invoiceTotal below.
        QCOMPARE(CartLines::lineAmount(price, qty, dealerdisc, discount), amount);
    }

    // Both the discount and the charge can be given as an amount or as a percentage. With 5% off
    // and a charge of 20, 1000 becomes 1000 - 50 + 20 = 970.
    void invoiceTotal_data() {
        QTest::addColumn<double>("items");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("discpct");
        QTest::addColumn<double>("addcharge");
        QTest::addColumn<double>("charpct");
        QTest::addColumn<double>("total");
        QTest::newRow("percent discount, charge amount")
            << 1000.0 << 0.0 << 5.0 << 20.0 << 0.0 << 970.0;
        // The charge percentage is taken from the item sum before the discount: 1000 - 30 + 100 =
        // 1070. Taken after the discount it would be 97, for a total of 1067.
        QTest::newRow("discount amount, charge percent")
            << 1000.0 << 30.0 << 0.0 << 0.0 << 10.0 << 1070.0;
        QTest::newRow("cart footer") << 200.0 << 0.0 << 10.0 << 15.0 << 0.0 << 195.0;
        QTest::newRow("list header") << 500.0 << 0.0 << 10.0 << 20.0 << 0.0 << 470.0;
        // When both forms are given, the amounts 30 and 5 are ignored: 100 - 10% + 20% of 100 =
        // 110.
        QTest::newRow("percent wins over amount") << 100.0 << 30.0 << 10.0 << 5.0 << 20.0 << 110.0;
        QTest::newRow("nothing off") << 100.0 << 0.0 << 0.0 << 0.0 << 0.0 << 100.0;
    }
    void invoiceTotal() {
        QFETCH(double, items);
        QFETCH(double, discount);
        QFETCH(double, discpct);
        QFETCH(double, addcharge);
        QFETCH(double, charpct);
        QFETCH(double, total);
        QCOMPARE(CartLines::invoiceTotal(items, discount, discpct, addcharge, charpct), total);
    }

    // The worked examples the server checks too: each result is the double nearest the exact
    // decimal, so what is sent is the decimal itself.
    void theWorkedExamplesComeOutExact_data() {
        // The row count of this table depends on the examples read. In each example the last
        // number is the expected result and the ones before it are the arguments, in the order the
        // function under test takes them.
        QTest::addColumn<QList<double>>("numbers");
        QTest::addColumn<QString>("result");
        for (const WorkedExample& row : workedExamples(SOLK_WORKED_EXAMPLES)) {
            // The examples may hold other kinds of rows. Only these two match a function tested
            // here, so a new kind has to be added both to this condition and to the choice in the
            // test below.
            if (row.kind != "line" && row.kind != "total")
                continue;
            QList<double> numbers;
            for (std::size_t i = 0; i + 1 < row.numbers.size(); ++i)
                numbers.append(QString::fromStdString(row.numbers[i]).toDouble());
            const QString name = QString::fromStdString(row.kind + " " + row.numbers.front());
            QTest::newRow(name.toUtf8().constData())
                << numbers << QString::fromStdString(row.numbers.back());
        }
    }
    void theWorkedExamplesComeOutExact() {
        QFETCH(QList<double>, numbers);
        QFETCH(QString, result);
        // The kind is not passed on to the test, so the number of arguments selects the function:
        // four belong to a line amount, and otherwise five are read for an invoice total.
        const double amount =
            numbers.size() == 4
                ? CartLines::lineAmount(numbers[0], numbers[1], numbers[2], numbers[3])
                : CartLines::invoiceTotal(numbers[0], numbers[1], numbers[2], numbers[3],
                                          numbers[4]);
        // Plain == is used on purpose, since QCOMPARE would let a difference in the last bits
        // pass: 0.30000000000000004 would count as 0.3. Seventeen significant digits are enough to
        // tell two doubles apart, so a failure shows the difference.
        QVERIFY2(amount == result.toDouble(), qPrintable(QString::number(amount, 'g', 17)));
        QCOMPARE(numberText(amount), result);
    }

    // One text with all the special characters goes through every function, so each row shows what
    // that function changes and what it leaves. In sending, the slash is replaced in all four,
    // while the colon and the double quote depend on the field. The single quote and the two dots
    // stay as they are.
    void escapesPerField_data() {
        QTest::addColumn<Escape>("escape");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        const QString all = u"a/b:c\"d'e..f"_s;
        // The explicit Escape(...) gives the value exactly the type of the column. A bare function
        // name would be put in the table as a function pointer, which does not match what
        // addColumn declared.
        QTest::newRow("sent customer name and address")
            << Escape(escapeName) << all << u"a$2Fb$3Ac$22d'e..f"_s;
        QTest::newRow("sent stock number, cart unit")
            << Escape(escapeSlash) << all << u"a$2Fb:c\"d'e..f"_s;
        QTest::newRow("sent stock name") << Escape(escapeLineName) << all << u"a$2Fb:c$22d'e..f"_s;
        QTest::newRow("sent cart stock number")
            << Escape(escapeCartNumber) << all << u"a$2Fb$3Ac\"d'e..f"_s;
        // Reading is not the mirror image of sending. This text holds four escapes and the two
        // dots: the customer name gets back the four characters but keeps the dots, the stock
        // number turns only the dots into a slash, the stock name does both, and the cart customer
        // leaves $27 alone.
        const QString stored = u"a$2Fb$3Ac$22d$27e..f"_s;
        QTest::newRow("read customer name") << Escape(unescapeName) << stored << u"a/b:c\"d'e..f"_s;
        QTest::newRow("read stock number")
            << Escape(unescapeDots) << stored << u"a$2Fb$3Ac$22d$27e/f"_s;
        QTest::newRow("read stock name") << Escape(unescapeLineName) << stored << u"a/b:c\"d'e/f"_s;
        QTest::newRow("read cart customer")
            << Escape(unescapeCartName) << stored << u"a/b:c\"d$27e..f"_s;
    }
    void escapesPerField() {
        QFETCH(Escape, escape);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(escape(text), result);
    }

    // Each row holds the two texts built for a record and the two expected ones. The texts are
    // built here, while the table is filled, so the test slot only compares strings.
    void lineTexts_data() {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("expected1");
        QTest::addColumn<QString>("expected2");

        InvHeaderInfo header;
        header.invno = u"00000123"_s;
        header.invdate = u"2026-03-05"_s;
        header.arno = u"C/01"_s;
        header.arname = u"A/B:C"_s;
        header.discpct = 10;
        header.addcharge = 20;
        header.invamt = 470;
        header.remark = u"10% off"_s;
        header.currency = u"HKD"_s;
        // Preparing the header for sending escapes the customer name but not the customer number,
        // which is why "C/01" keeps its slash in the saved header and becomes "C$2F01" in the cart
        // header further down.
        const InvHeaderInfo saved = invoiceHeaderForSending(header);
        QTest::newRow("saved header, no address")
            << invoiceHeaderLine1(saved) << invoiceHeaderLine2(saved)
            << u"00000123||2026-03-05||C/01||A$2FB$3AC||"_s << u"0||10||20||0||470||10% off"_s;

        // The same line is used for both the saved item and the cart item, which brings out their
        // differences. The saved text starts its second part with the discount, the cart text with
        // the quantity. Only the cart escapes the unit and the colon of the stock number.
        InvDetailInfo line;
        line.invno = u"00000123"_s;
        line.itemno = 4;
        line.inno = u"X/1:2"_s;
        line.inname = u"6\" pan/lid"_s;
        line.image = u"TOLV-X1.JPG"_s;
        line.discount = 5;
        line.dealerdisc = 10;
        line.qty = 3;
        line.price = 10;
        line.unit = u"kg/box"_s;
        line.amount = 25.65;
        const InvDetailInfo savedLine = invoiceLineForSending(line);
        QTest::newRow("saved line")
            << invoiceDetailLine1(savedLine) << invoiceDetailLine2(savedLine)
            << u"00000123||4||X$2F1:2||6$22 pan$2Flid||TOLV-X1.JPG"_s
            << u"5||10||3||10||kg/box||25.65"_s;

        // The cart keeps the remark of the header it holds, and the number under entry.
        InvHeaderInfo current;
        current.remark = u"rush"_s;
        // The address is set only after the saved header was built, so that row keeps its empty
        // last field. Here it shows a colon and two quotes being escaped in the cart.
        header.address = u"1 Main St: \"A\""_s;
        const InvHeaderInfo cart = cartHeaderForSending(current, header, u"00000124"_s);
        QTest::newRow("cart header") << cartHeaderLine1(cart) << cartHeaderLine2(cart)
                                     << u"00000124||C$2F01||A$2FB$3AC||1 Main St$3A $22A$22"_s
                                     << u"0||10||20||0||470||rush"_s;

        // The number passed in replaces the one in the line, so 00000123 gives way to 00000124,
        // while the item number 4 is kept.
        const InvDetailInfo cartLine = cartLineForSending(InvDetailInfo(), line, u"00000124"_s);
        QTest::newRow("cart item") << cartDetailLine1(cartLine) << cartDetailLine2(cartLine)
                                   << u"00000124||4||X$2F1$3A2||6$22 pan$2Flid||TOLV-X1.JPG"_s
                                   << u"3||10||5||10||kg$2Fbox||25.65"_s;
    }
    void lineTexts() {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QString, expected1);
        QFETCH(QString, expected2);
        QCOMPARE(line1, expected1);
        QCOMPARE(line2, expected2);
    }

    // Follows a remark through the form and back. The percent sign is sent as a dollar sign, so
    // "10% off, $5 back" goes out as "10$ off, $5 back", and after reading, both places hold a
    // percent sign. The form fields are addressed by position, so reordering them breaks these
    // checks.
    void cartFormSwapsPercentAndReadsItBack() {
        InvHeaderInfo header;
        header.arname = u"Wong"_s;
        header.currency = u"USD"_s;
        InvHeaderInfo current;
        current.remark = u"10% off, $5 back"_s;
        const InputDataInfo data =
            headerInputData(cartHeaderForSending(current, header, u"00000124"_s));
        const Form form = inputDataForm(data, u"S01"_s);
        QCOMPARE(form.value(2).second, u"0||0||0||0||0||10$ off, $5 back"_s);
        QCOMPARE(form.value(4).second, u"USD"_s);
        QCOMPARE(form.value(5).second, u"0"_s);
        // A dollar sign comes back as a percent sign: the swap is one-way on the server.
        const InvHeaderInfo back = readCartHeader(data.line1, form.value(2).second, u"USD"_s);
        QCOMPARE(back.remark, u"10% off, %5 back"_s);
        QCOMPARE(back.arname, u"Wong"_s);

        // The swap covers the whole second text and not just the remark: the unit "50%" goes out
        // as "50$". Fields not set here appear as 0, and the last form value repeats the line's
        // amount.
        InvDetailInfo line;
        line.itemno = 7;
        line.unit = u"50%"_s;
        line.amount = 12.5;
        const Form item = inputDataForm(detailInputData(line), u"S01"_s);
        QCOMPARE(item.value(0).second, u"DT00007"_s);
        QCOMPARE(item.value(2).second, u"0||0||0||0||50$||12.5"_s);
        QCOMPARE(item.value(4).second, QString()); // item lines carry no currency
        QCOMPARE(item.value(5).second, u"12.5"_s);
    }

    // Five digits is a minimum width. Shorter numbers are filled with zeros, and 123456 keeps its
    // six digits instead of being cut.
    void itemKeys_data() {
        QTest::addColumn<int>("itemno");
        QTest::addColumn<QString>("key");
        QTest::newRow("padded") << 7 << u"DT00007"_s;
        QTest::newRow("five digits") << 12345 << u"DT12345"_s;
        QTest::newRow("longer kept") << 123456 << u"DT123456"_s;
    }
    void itemKeys() {
        QFETCH(int, itemno);
        QFETCH(QString, key);
        QCOMPARE(itemKey(itemno), key);
        QCOMPARE(itemNoOfKey(key), std::optional<int>(itemno));
        // Keys without an item number must give no value at all, so that they can't be taken for
        // item 0. "HD" is the key of the header line, and "DTx" has the right prefix but no number
        // after it.
        QVERIFY(!itemNoOfKey(u"HD"_s));
        QVERIFY(!itemNoOfKey(u"DTx"_s));
    }

    // The result has exactly as many entries as asked for. Missing fields are filled with empty
    // strings, so a caller can index up to the count, and surplus separators stay in the last
    // field: "a||b||c||d" split in three ends with "c||d".
    void splittingLineTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("remainder is the last field")
            << u"a||b||c||d"_s << 3 << QStringList{u"a"_s, u"b"_s, u"c||d"_s};
        QTest::newRow("no separator") << u"abc"_s << 3 << QStringList{u"abc"_s, {}, {}};
        QTest::newRow("empty") << QString() << 2 << QStringList{{}, {}};
        QTest::newRow("empty last field") << u"a||"_s << 2 << QStringList{u"a"_s, {}};
    }
    void splittingLineTexts() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QStringList, fields);
        QCOMPARE(splitFields(text, count), fields);
    }

    void readingTheCart() {
        // The header stands between the items and one element is a plain string, so the reader may
        // rely neither on the order nor on the type of the elements. The last item has five fields
        // in its second text instead of six, so its amount is missing.
        const auto cart = readCart(uR"({"inputdata":[
            {"linekey":"DT00001","line1":"00000124||1||X..1||Pan..lid||X1.JPG",
             "line2":"3||10||5||10||pc||25.65"},
            "not an element",
            {"linekey":"HD","line1":"00000124||C001||Wong$2FLee||1 Main St$3A Flat $22A$22",
             "line2":"0||10||20||0||470||10$ off","currency":"HKD"},
            {"linekey":"DT00004","line1":"00000124||4||Y||Y||","line2":"x||2||0||0||box"}]})"_s);
        QVERIFY(cart);
        QVERIFY(cart->hasHeader);
        QCOMPARE(cart->header.arname, u"Wong/Lee"_s);
        QCOMPARE(cart->header.address, u"1 Main St: Flat \"A\""_s);
        QCOMPARE(cart->header.discpct, 10.0);
        QCOMPARE(cart->header.addcharge, 20.0);
        QCOMPARE(cart->header.remark, u"10% off"_s);
        QCOMPARE(cart->header.currency, u"HKD"_s);
        QCOMPARE(cart->lines.size(), 2);
        const InvDetailInfo& first = cart->lines[0];
        QCOMPARE(first.inno, u"X/1"_s);
        QCOMPARE(first.inname, u"Pan/lid"_s);
        QCOMPARE(first.qty, 3.0);
        QCOMPARE(first.dealerdisc, 10.0);
        QCOMPARE(first.amount, 25.65);
        QCOMPARE(cart->lines[1].qty, 0.0); // not a number
        QCOMPARE(cart->lines[1].amount, 0.0);
        // The sum is 25.65 + 0, since the second line has no amount. The highest item number comes
        // from the items and is not their count: two lines numbered 1 and 4 give 4.
        QCOMPARE(cart->itemSum, 25.65);
        QCOMPARE(cart->highestItemNo, 4);

        // No header line: a cleared header dated with the working date.
        const auto headless = readCart(uR"({"inputdata":[]})"_s);
        QVERIFY(headless && !headless->hasHeader);
        QCOMPARE(headless->header.invdate, InvHeaderInfo().invdate);
        // The comparison before this one would also pass if both dates were empty, so the date is
        // checked for content too.
        QVERIFY(!headless->header.invdate.isEmpty());
        // An empty text counts as an empty cart, but JSON that breaks off gives no cart.
        // Well-formed JSON whose "inputdata" is not a list is again read as a cart without lines.
        QVERIFY(readCart(QString()) && readCart(QString())->lines.isEmpty());
        QVERIFY(!readCart(u"{\"inputdata\":"_s));
        QVERIFY(readCart(u"{\"inputdata\":7}"_s)->lines.isEmpty());
    }

    // The answer has the form count:amount. The count decides whether it is readable: a missing,
    // non-numeric or negative count gives no value. A bad or absent amount only becomes 0, so
    // "2:abc" still reports 2 lines.
    void countAnswers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("amount");
        QTest::newRow("count and amount") << u"3:120.5"_s << true << 3 << 120.5;
        QTest::newRow("empty") << QString() << false << 0 << 0.0;
        QTest::newRow("no numbers") << u"x:y"_s << false << 0 << 0.0;
        QTest::newRow("amount not read for no lines") << u"0:abc"_s << true << 0 << 0.0;
        QTest::newRow("bad amount") << u"2:abc"_s << true << 2 << 0.0;
        QTest::newRow("count alone") << u"3"_s << true << 3 << 0.0;
        QTest::newRow("spaces") << u" 2 : 7 \n"_s << true << 2 << 7.0;
        QTest::newRow("negative") << u"-1:5"_s << false << 0 << 0.0;
    }
    void countAnswers() {
        QFETCH(QString, answer);
        QFETCH(bool, readable);
        QFETCH(int, count);
        QFETCH(double, amount);
        const auto counted = readCount(answer);
        QCOMPARE(counted.has_value(), readable);
        // Dereferencing an empty optional is undefined, so the numbers are compared only when
        // there is a value. In the unreadable rows the 0 entries merely fill the columns.
        if (counted) {
            QCOMPARE(counted->count, count);
            QCOMPARE(counted->amount, amount);
        }
    }

    // The status may be the string "1" or the number 1, but it has to sit in an object: a bare 1
    // or a list holding 1 is not a success.
    void smallAnswers() {
        QVERIFY(statusOk(u"{\"status\":\"1\"}"_s));
        QVERIFY(statusOk(u"{\"status\":1}"_s));
        for (const QString& no : {u"{\"status\":\"0\"}"_s, QString(), u"1"_s, u"[1]"_s})
            QVERIFY2(!statusOk(no), qPrintable(no));

        // Surrounding blanks and line ends are removed before the number is judged. Falling back
        // to an empty string lets a refused number show up as a failed comparison.
        QCOMPARE(readInvoiceNo(u" INV-00000130\r\n"_s).value_or(QString()), u"INV-00000130"_s);
        QCOMPARE(readInvoiceNo(u"00000000000000000001"_s).value_or(QString()),
                 u"00000000000000000001"_s);
        // Twenty characters are accepted above and twenty-one refused here. A blank inside the
        // number, an error object or a piece of HTML must not be taken for an invoice number
        // either.
        for (const QString& no : {QString(), u"  "_s, u"{\"status\":\"0\"}"_s, u"<html>"_s,
                                  u"000000000000000000001"_s, u"INV 1"_s})
            QVERIFY2(!readInvoiceNo(no), qPrintable(no));
    }
};

// This main creates a QCoreApplication without any GUI, which is enough for text and numbers. The
// moc output is included after the class because a Q_OBJECT class declared in a source file needs
// its meta-object code in the same file.
QTEST_GUILESS_MAIN(CartLinesTest)
#include "tst_cartlines.moc"
