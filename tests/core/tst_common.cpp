/*
 * Checks a set of shared helpers: number texts, counting up inside mixed strings, zero padding,
 * random digit codes, reading a number out of free text, password scrambling and picture scaling.
 * Most tests are driven by tables whose rows serve as the specification for edge cases. The
 * password tests create a TestApp first, because the mask they depend on is a setting. The picture
 * tests work on images made in memory, so they need no files.
 */
#include "TestApp.h"
#include "core/AppConfig.h"
#include "core/Common.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Paints red and green above blue and white. The right and lower parts take the remaining width
// and height, so the four rectangles cover odd sizes too. That matters because a new QImage starts
// with uninitialised pixels.
QImage quadrants(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return picture;
}
} // namespace

// The slots are independent of each other; those that need a setting create their own TestApp, and
// each one runs in the order of declaration.
class CommonTest : public QObject {
    Q_OBJECT
private slots:
    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << 12.5 << u"12.5"_s;
        QTest::newRow("no trailing zeros") << 12.50 << u"12.5"_s;
        QTest::newRow("large, no exponent") << 120000.0 << u"120000"_s;
        QTest::newRow("negative") << -0.5 << u"-0.5"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        // 6 * 60.5 is 363, and 363 * 0.855 is 310.365. The factors are multiplied in binary, so
        // this row makes sure that a computed amount shows no stray digits.
        QTest::newRow("computed amount") << 6 * 60.5 * 0.855 << u"310.365"_s;
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Common::NumberText(value), text);
    }

    // The digits of the text are read as one number, whatever stands between them, and the new
    // digits are put back into the digit places from the left. So "AB12-99" counts as 1299 and
    // becomes "AB13-00".
    void incStrbyone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("increment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("carry") << u"A0009"_s << 20 << true << u"A0010"_s;
        QTest::newRow("letters both sides") << u"INV-0099-X"_s << 20 << true << u"INV-0100-X"_s;
        QTest::newRow("grows") << u"999"_s << 20 << true << u"1000"_s;
        QTest::newRow("prefix grows") << u"A99"_s << 20 << true << u"A100"_s;
        // When the number gains a digit, the places are filled first and the surplus goes to the
        // end of the text: 9 becomes 10, the 1 takes the place of the 9, and the 0 follows the B.
        // In the next row 99 becomes 100 and gives "1A00" in the same way.
        QTest::newRow("added digit at the end") << u"A9B"_s << 20 << true << u"A1B0"_s;
        QTest::newRow("digits fill from the left") << u"9A9"_s << 20 << true << u"1A00"_s;
        QTest::newRow("leading zeros kept") << u"00000000"_s << 20 << true << u"00000001"_s;
        QTest::newRow("eight nines") << u"99999999"_s << 20 << true << u"100000000"_s;
        QTest::newRow("two groups read as one") << u"AB12-99"_s << 20 << true << u"AB13-00"_s;
        QTest::newRow("no digits") << u"ABC"_s << 20 << true << u"ABC"_s;
        QTest::newRow("empty") << QString() << 20 << true << QString();
        // The text is cut before counting. Nineteen letters leave room for one digit, so "1" is
        // all that remains of 123456 and it becomes 2. A maximum of 0 switches the cut off.
        QTest::newRow("cut to 20 first")
            << u"ABCDEFGHIJKLMNOPQRS123456"_s << 20 << true << u"ABCDEFGHIJKLMNOPQRS2"_s;
        QTest::newRow("cut to 15") << u"A00000000000000009"_s << 15 << true << u"A00000000000001"_s;
        QTest::newRow("no limit below 1")
            << u"XXXXXXXXXXXXXXXXXXXXXXXX9"_s << 0 << true << u"XXXXXXXXXXXXXXXXXXXXXXXX10"_s;
        // Eighteen nines go far beyond 32 bits and beyond the whole numbers a double holds
        // exactly, so the count has to be kept in a wider integer or as text.
        QTest::newRow("eighteen digits")
            << u"999999999999999999"_s << 20 << true << u"1000000000000000000"_s;
        QTest::newRow("decrement") << u"A0010"_s << 20 << false << u"A0009"_s;
        // Counting down keeps the number of digits: 1000 becomes 0999, not 999.
        QTest::newRow("decrement keeps width") << u"1000"_s << 20 << false << u"0999"_s;
        QTest::newRow("decrement across groups") << u"AB13-00"_s << 20 << false << u"AB12-99"_s;
    }
    void incStrbyone() {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(bool, increment);
        QFETCH(QString, expected);
        QCOMPARE(Common::IncStrbyone(text, maxLength, increment), expected);
    }

    // The length is a minimum. Zeros are put in front until it is reached, longer texts come back
    // unchanged, and the content need not be numeric.
    void addZeroChar_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << u"7"_s << 5 << u"00007"_s;
        QTest::newRow("longer unchanged") << u"123456"_s << 5 << u"123456"_s;
        QTest::newRow("exact") << u"12345"_s << 5 << u"12345"_s;
        QTest::newRow("empty") << QString() << 3 << u"000"_s;
        QTest::newRow("letters") << u"A1"_s << 4 << u"00A1"_s;
    }
    void addZeroChar() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, expected);
        QCOMPARE(Common::AddZeroChar(text, length), expected);
    }

    // The row with 0 makes sure that an empty code is returned without trouble, and 40 digits are
    // more than any built-in integer could supply in one draw.
    void randomStringHasTheLengthAndOnlyDigits_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("code") << 6;
        QTest::newRow("long") << 40;
    }
    void randomStringHasTheLengthAndOnlyDigits() {
        QFETCH(int, count);
        const QString code = Common::GetRandomString(count);
        QCOMPARE(code.size(), count);
        for (QChar c : code)
            QVERIFY2(c >= u'0' && c <= u'9', qPrintable(code));
    }

    // A statistical check: it has to be wide enough not to fail by chance, yet tight enough to
    // notice a generator that repeats itself or leaves out a digit.
    void randomStringVariesAndUsesEveryDigit() {
        QSet<QString> codes;
        int counts[10] = {};
        const int draws = 2000;
        for (int i = 0; i < draws; ++i) {
            const QString code = Common::GetRandomString(6);
            codes.insert(code);
            for (QChar c : code)
                ++counts[c.unicode() - u'0'];
        }
        // A million possible codes: repeats among 2000 draws are rare.
        QVERIFY(codes.size() > draws - 50);
        // 12000 digits, 1200 expected of each; the bounds are about ten deviations wide.
        for (int digit = 0; digit < 10; ++digit)
            QVERIFY2(counts[digit] > 850 && counts[digit] < 1550,
                     qPrintable(QString::number(digit)));
    }

    // Only digits and points are kept; currency signs, commas, letters and the minus sign are
    // skipped, so "-3" gives 3. No digits at all gives 0, which differs from no value: that is
    // reserved for texts with more than one point, such as "1.2.3".
    void numberFromString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<float>("value");
        QTest::newRow("price") << u"$12.50"_s << true << 12.5f;
        QTest::newRow("empty") << QString() << true << 0.0f;
        QTest::newRow("trailing words") << u"12 abc"_s << true << 12.0f;
        QTest::newRow("no digits") << u"abc"_s << true << 0.0f;
        QTest::newRow("thousands separator skipped") << u"1,234.5"_s << true << 1234.5f;
        QTest::newRow("leading point") << u".25"_s << true << 0.25f;
        QTest::newRow("sign skipped") << u"-3"_s << true << 3.0f;
        QTest::newRow("two points") << u"1.2.3"_s << false << 0.0f;
        QTest::newRow("two points in a price") << u"$1.50.00"_s << false << 0.0f;
    }
    void numberFromString() {
        QFETCH(QString, text);
        QFETCH(bool, hasValue);
        QFETCH(float, value);
        const std::optional<float> number = Common::GetNumberfromString(text);
        QCOMPARE(number.has_value(), hasValue);
        if (hasValue)
            QCOMPARE(*number, value);
    }

    // For a single character the reversal has no effect, so XOR of result and input yields the
    // mask itself. It must be other than 0, or the text would stay readable, and below 16.
    void lockPassOneCharacterChangesOnlyIt() {
        TestApp app;
        for (const QString& password : {u"a"_s, u"Z"_s, u"7"_s, u"é"_s}) {
            const QString locked = Common::LockPass(password);
            QCOMPARE(locked.size(), 1);
            QVERIFY(locked != password);
            // The mask has four bits.
            QVERIFY((locked[0].unicode() ^ password[0].unicode()) < 16);
        }
    }

    // The result is the masked units in reverse order, so locking "ab" equals locking "b" followed
    // by locking "a".
    void lockPassReversesTheMaskedUnits() {
        TestApp app;
        QCOMPARE(Common::LockPass(u"ab"_s), Common::LockPass(u"b"_s) + Common::LockPass(u"a"_s));
        QCOMPARE(Common::LockPass(QString()), QString());
        QVERIFY(Common::LockPass(QString()).isEmpty());
        const QString password = u"pässwörd€-12345"_s;
        QString expected;
        // Prepending each unit locked on its own builds the reversed order. The loop runs over
        // UTF-16 units, which is also how the accented letters and the euro sign are handled.
        for (QChar unit : password)
            expected.prepend(Common::LockPass(QString(unit)));
        QCOMPARE(Common::LockPass(password), expected);
    }

    // Applying the same mask twice cancels it and reversing twice restores the order, so one
    // function both locks and unlocks.
    void lockPassTwiceGivesTheText_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("ascii") << u"secret99"_s;
        QTest::newRow("accents") << u"Grüße"_s;
        // This character takes two UTF-16 units. Locking swaps the pair, so the locked text is not
        // valid UTF-16, and the second pass must put the units back without any conversion in
        // between.
        QTest::newRow("outside the basic plane") << u"a😀b"_s;
        QTest::newRow("empty") << QString();
    }
    void lockPassTwiceGivesTheText() {
        QFETCH(QString, password);
        TestApp app;
        QCOMPARE(Common::LockPass(Common::LockPass(password)), password);
    }

    // The server unscrambles with the same mask; both default to 7.
    void lockPassMaskIsASetting() {
        // The first expectation below holds only for the default mask, so the test is skipped when
        // the environment sets another.
        if (qEnvironmentVariableIsSet("SOLK_LOCKPASS_MASK"))
            QSKIP("the mask is set in the environment");
        TestApp app;
        // With mask 7, a (0x61) becomes f (0x66), b becomes e and c becomes d; reversed, that
        // reads "def". With mask 1 the units become `, c and b, which gives "bc`". The second
        // result also shows that a changed setting takes effect on the next call.
        QCOMPARE(Common::LockPass(u"abc"_s), u"def"_s);
        AppConfig::setValue(u"LockPassMask"_s, 1);
        QCOMPARE(Common::LockPass(u"abc"_s), u"bc`"_s);
    }

    // The smaller of the two ratios sets the scale, so the proportions stay. For 2000 x 1000 in
    // 1080 x 384 the ratios are 0.54 and 0.384, which gives 768 x 384. Where the picture already
    // fits, its size is kept.
    void resizeTextureSize_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("bounds");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("wide") << QSize(2000, 1000) << QSize(1080, 384) << QSize(768, 384);
        QTest::newRow("small kept") << QSize(300, 200) << QSize(1080, 384) << QSize(300, 200);
        QTest::newRow("tall") << QSize(1000, 3000) << QSize(1080, 384) << QSize(128, 384);
        QTest::newRow("portrait photo") << QSize(1080, 1920) << QSize(512, 512) << QSize(288, 512);
        // The width alone would allow a factor of 2, but the height demands 0.5, so the result is
        // 150 x 100 and stays narrower than the bounds.
        QTest::newRow("never enlarged") << QSize(300, 200) << QSize(600, 100) << QSize(150, 100);
        // Halves go to the even neighbour: 5 * 0.5 = 2.5 becomes 2, and 7 * 0.5 = 3.5 becomes 4.
        // Ordinary rounding would give 3 in this row.
        QTest::newRow("half rounds down to even") << QSize(4, 5) << QSize(2, 100) << QSize(2, 2);
        QTest::newRow("half rounds up to even") << QSize(4, 7) << QSize(2, 100) << QSize(2, 4);
    }
    void resizeTextureSize() {
        QFETCH(QSize, picture);
        QFETCH(QSize, bounds);
        QFETCH(QSize, expected);
        QImage source(picture, QImage::Format_RGB32);
        source.fill(Qt::darkCyan);
        const QImage scaled = Common::ResizeTexture(source, bounds.width(), bounds.height());
        QCOMPARE(scaled.size(), expected);
        // In a picture of one colour any blend of neighbours is that colour again, so the middle
        // pixel must match exactly.
        QCOMPARE(scaled.pixelColor(expected.width() / 2, expected.height() / 2),
                 QColor(Qt::darkCyan));
    }

    // 400 x 200 shrinks by four to 100 x 50. The sampled points are the middles of the four
    // quarters, away from the seams where colours mix, and two opposite corners that would reveal
    // blending at the border.
    void resizeTextureKeepsTheColours() {
        const QImage scaled = Common::ResizeTexture(quadrants(400, 200), 100, 100);
        QCOMPARE(scaled.size(), QSize(100, 50));
        QCOMPARE(scaled.pixelColor(25, 12), QColor(Qt::red));
        QCOMPARE(scaled.pixelColor(75, 12), QColor(Qt::green));
        QCOMPARE(scaled.pixelColor(25, 37), QColor(Qt::blue));
        QCOMPARE(scaled.pixelColor(75, 37), QColor(Qt::white));
        QCOMPARE(scaled.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(scaled.pixelColor(99, 49), QColor(Qt::white));
        // Along the top row red gives way to green without overshoot.
        int previousRed = 256;
        // The starting values 256 and -1 lie outside the range of a colour channel, so the first
        // pixel passes both comparisons.
        int previousGreen = -1;
        for (int x = 0; x < scaled.width(); ++x) {
            const QColor colour = scaled.pixelColor(x, 12);
            QVERIFY(colour.red() <= previousRed);
            QVERIFY(colour.green() >= previousGreen);
            QCOMPARE(colour.blue(), 0);
            QCOMPARE(colour.alpha(), 255);
            // Where red and green mix, their shares must add up to full brightness. A difference
            // of 1 is allowed because each channel is rounded separately.
            QVERIFY(qAbs(colour.red() + colour.green() - 255) <= 1);
            previousRed = colour.red();
            previousGreen = colour.green();
        }
    }

    // A picture that fits the bounds must come back pixel for pixel; QImage compares contents
    // here, not just sizes.
    void resizeTextureOfAKeptSizeIsACopy() {
        const QImage source = quadrants(300, 200);
        const QImage scaled = Common::ResizeTexture(source, 1080, 384);
        QCOMPARE(scaled, source);
    }

    void resizeTextureOfNothingIsNothing() {
        QVERIFY(Common::ResizeTexture(QImage(), 1080, 384).isNull());
    }
};

// QTEST_MAIN creates the application object before the slots run. Each TestApp in the tests above
// lives only inside its own slot.
QTEST_MAIN(CommonTest)
#include "tst_common.moc"
