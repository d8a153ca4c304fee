/*
 * Switches the running app to Arabic and checks from the positions of real items that the layout
 * is mirrored and that nothing sticks out of the window, then switches back. The language carries
 * over from slot to slot: the login slot sets Arabic, the main screen slot signs in with it still
 * active, and the last one returns to English. The geometry checks wait for a drawn frame first,
 * since positions are only settled after layout.
 */
#include "ScreenDriver.h"
#include "core/AppConfig.h"
#include "core/MainProgram.h"
#include "core/MessageDlgs.h"
#include "core/SolkMain.h"
#include "i18n/TextImporter.h"
#include "i18n/showlang.h"

#include <QGuiApplication>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Arabic on the real screens: the whole window laid out from the right, nothing pushed out of
// it, and codes kept readable inside Arabic sentences; then back to English.
class EndToEndRightToLeft : public QObject {
    Q_OBJECT

    ScreenDriver screens;

    // inherits() also matches base classes, so every button or field derived from QQuickControl
    // counts. Plain containers do not, as they may be larger than the window without anything
    // visible being cut off; their children are still searched.
    static bool isContent(const QQuickItem* item) {
        for (const char* kind : {"QQuickControl", "QQuickText", "QQuickTextInput", "QQuickImage"}) {
            if (item->inherits(kind))
                return true;
        }
        return false;
    }

    // Shown controls, texts and pictures that lie past either side of the window.
    static void collectOutside(QQuickItem* item, qreal width, QStringList& found) {
        // Leaves out the whole branch, because the children of a hidden or fully transparent item
        // cannot be seen either.
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        // Lists and strips that scroll sideways may hold rows beyond the window.
        if (item->clip() && item->inherits("QQuickFlickable") &&
            item->property("contentWidth").toReal() > item->width() + 0.5)
            return;
        // Scene coordinates take in the offset of all parents, so items at different depths can be
        // measured against the same window edges.
        const QRectF onScreen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Half a pixel of play allows for rounding: in a window 400 wide, a right edge at 400.4
        // passes and one at 401 is reported.
        if (isContent(item) && onScreen.width() > 0 && onScreen.height() > 0 &&
            (onScreen.right() > width + 0.5 || onScreen.left() < -0.5)) {
            found.append(
                u"%1 %2 at %3..%4"_s
                    .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName())
                    .arg(onScreen.left())
                    .arg(onScreen.right()));
            // The children of a reported item are not searched, which keeps one misplaced control
            // from filling the report with its own parts.
            return;
        }
        for (QQuickItem* child : item->childItems())
            collectOutside(child, width, found);
    }

    // Gathers all items that stick out before failing, so that one run names each of them along
    // with the screen.
    void nothingOutside(const char* screen) {
        QVERIFY(screens.drawn());
        QStringList found;
        collectOutside(screens.window->contentItem(), screens.window->width(), found);
        QVERIFY2(found.isEmpty(),
                 qPrintable(QString::fromLatin1(screen) + u": "_s + found.join(u"; "_s)));
    }

    // Measured in window coordinates and compared with half the width to tell the sides apart: in
    // a window 400 wide, a centre at 360 is on the right and one at 40 on the left. A missing item
    // gives -1.
    qreal centreX(const char* name) {
        QQuickItem* found = screens.item(name);
        return found ? found->mapToScene(QPointF(found->width() / 2, 0)).x() : -1;
    }

    // Picks the language through the handler the list uses, with the entry's own row and not its
    // place in the loop. An unknown code picks nothing, and the comparison afterwards then fails.
    void choose(const QString& code) {
        for (const CountrySet& entry : std::as_const(showlang::Get().languages)) {
            if (entry.shortname == code)
                showlang::Get().LangBtnclick(entry.indRow);
        }
        QCOMPARE(Consts::AppCurrentLanguage, code);
        QVERIFY(screens.drawn());
    }

private slots:
    void initTestCase() { QVERIFY2(screens.start(), "the screens or solk-server did not start"); }

    // Chosen on the login screen from the list, by its own name, before signing in.
    void loginScreenFromTheRight() {
        // The starting point for the mirror check: the button is on the right now and has to be on
        // the left once Arabic is chosen.
        const qreal half = screens.window->width() / 2;
        QVERIFY(centreX("btnLanguage") > half);
        screens.tap("btnLanguage");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("languageSheet"); }, 5000));
        QQuickItem* arabic = screens.item("language_ar");
        QVERIFY(arabic);
        QCOMPARE(ScreenDriver::find(arabic, u"languageOwnName"_s)->property("text").toString(),
                 u"العربية"_s);
        screens.tap(arabic);
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("languageSheet"); }, 5000));
        QCOMPARE(Consts::AppCurrentLanguage, u"ar"_s);
        // The choice must also reach the stored configuration, not just the running app.
        QCOMPARE(AppConfig::text(u"CurrentLanguage"_s), u"ar"_s);
        QVERIFY(screens.drawn());
        // The application's direction and the window's locale are separate settings, and both have
        // to turn.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(screens.window->property("locale").value<QLocale>().textDirection(),
                 Qt::RightToLeft);
        QVERIFY(centreX("btnLanguage") < half);
        QCOMPARE(MainProgram::Get().btnLogin->caption(), TextImporter::GetLangTextbyId("00304"));
        // Compared with the Arabic wording itself, since the line above would also pass if the
        // lookup gave a text in another language.
        QCOMPARE(screens.item("btnLogin")->property("text").toString(), u"تسجيل الدخول"_s);
        nothingOutside("login");
        screens.tap("btnLanguage");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("languageSheet"); }, 5000));
        nothingOutside("language list");
        screens.tap("languageSheetClose");
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("languageSheet"); }, 5000));
    }

    void mainScreenCartAndDialog() {
        screens.signIn(u"ADMIN"_s);
        const qreal half = screens.window->width() / 2;
        QVERIFY(QTest::qWaitFor([&] { return !screens.shown("MessageDlg"); }, 20000));
        QVERIFY(centreX("m_Menu") > half);
        nothingOutside("catalogue");

        // The cart button is not enabled straight away after the sign-in, and a tap on a disabled
        // button would open nothing.
        QVERIFY(QTest::qWaitFor([&] { return SolkMain::Get().m_ShowCart->enabled(); }, 15000));
        screens.tap("m_ShowCart");
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("panelViewInvoice"); }, 15000));
        nothingOutside("cart");

        // A number put into an Arabic sentence stays one left-to-right run.
        MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId("00660"),
                                                 u"INV-00000121"_s, Qt::AlignCenter);
        QVERIFY(QTest::qWaitFor([&] { return screens.shown("MessageDlg"); }, 5000));
        const QString shown = MessageDlgs::instance().TextMsg->text();
        // U+2068 and U+2069 open and close a directional isolate. Without them the Arabic around
        // it could reorder the parts of the number on either side of the hyphen.
        QVERIFY(shown.contains(QChar(0x2068) + u"INV-00000121"_s + QChar(0x2069)));
        nothingOutside("dialog");
        MessageDlgs::instance().HideMessageDlg();
    }

    void backToEnglish() {
        choose(u"en"_s);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(centreX("m_Menu") < screens.window->width() / 2);
        MessageDlgs::instance().showMessageDlgOK(TextImporter::GetLangTextbyId("00660"),
                                                 u"INV-00000121"_s, Qt::AlignCenter);
        // In English the number stands directly between plain spaces, so this match also shows
        // that no isolate marks were put around it.
        QVERIFY(MessageDlgs::instance().TextMsg->text().contains(u"Invoice INV-00000121 is"_s));
        MessageDlgs::instance().HideMessageDlg();
    }

    void cleanupTestCase() { screens.stop(); }
};

QTEST_MAIN(EndToEndRightToLeft)
#include "tst_e2e_rtl.moc"
