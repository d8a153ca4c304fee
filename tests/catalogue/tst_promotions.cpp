/*
 * Checks the rotating advertisement banner against a scripted server and a clock moved by hand, so
 * that fades lasting seconds need not be waited for. A case builds a Fixture, which starts the
 * application, fills the shared Consts values and fetches the banner and fader singletons. begin()
 * then marks time zero and runs the first frame, and at() counts from that mark, so begin() has to
 * come first. Cases may change Consts or AppConfig on the way and read the outcome from the
 * banner's fields and the server's request log.
 */
#include "TestApp.h"
#include "catalogue/FadeInFadeOutObjects.h"
#include "catalogue/INDSMgr.h"
#include "catalogue/PromoteDSMgr.h"
#include "core/AppConfig.h"
#include "core/Consts.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<AdvInfo> adverts(int count) {
    QList<AdvInfo> rows;
    for (int i = 1; i <= count; ++i) {
        AdvInfo row;
        row.mId = i - 1;
        row.ImageName = u"V-0000%1.JPG"_s.arg(i);
        rows.append(row);
    }
    return rows;
}

// The banner over a scripted server, its advertisements loaded, on the manual clock.
struct Fixture {
    // Declared before the application, which takes its address: members are built in this order
    // and destroyed in reverse, so the server outlives its user.
    ScriptedServer server;
    TestApp app{&server};
    PromoteDSMgr* banner = nullptr;
    FadeInFadeOutObjects* fader = nullptr;

    explicit Fixture(int advertCount) {
        app.start();
        Consts::CurrentVendor = u"V"_s;
        Consts::user_token = u"tok"_s;
        server.answer(u"getadvstock"_s, uR"({"stock":[{"partno":"A1","partname":"Wok"}]})"_s);
        Consts::AdvRec = adverts(advertCount);
        // An empty list counts as not loaded, so adverts(0) also leaves this flag false.
        Consts::isPromoteloadFinished = advertCount > 0;
        banner = &PromoteDSMgr::Get();
        fader = &FadeInFadeOutObjects::Get();
    }
    // Moves the clock to `time` seconds after the first frame.
    void at(double time) { app.scheduler->advance(time - (app.scheduler->now() - m_start)); }
    void begin() {
        m_start = app.scheduler->now();
        app.scheduler->frame();
    }

private:
    double m_start = 0;
};

} // namespace

class PromotionsTest : public QObject {
    Q_OBJECT
private slots:
    // The fade-in lasts "PromoteTime" seconds (2 when unset), rising 0.01 each 0.02 seconds up
    // to 1; the fade-out follows for 5 seconds; then the next advertisement, in list order.
    void cyclesAtTheSettingsPace_data() {
        QTest::addColumn<int>("promoteTime");
        QTest::addColumn<double>("fadeIn");
        QTest::addColumn<double>("peak");
        QTest::newRow("unset") << -1 << 2.0 << 1.0;
        QTest::newRow("4 s") << 4 << 4.0 << 1.0;
        QTest::newRow("1 s: half way up") << 1 << 1.0 << 0.5;
    }
    void cyclesAtTheSettingsPace() {
        QFETCH(int, promoteTime);
        QFETCH(double, fadeIn);
        QFETCH(double, peak);
        Fixture f(3);
        if (promoteTime >= 0)
            AppConfig::setValue(u"PromoteTime"_s, promoteTime);
        QCOMPARE(f.banner->CurrCount, 0);
        f.begin();
        QCOMPARE(f.banner->CurrCount, 1);
        QCOMPARE(f.banner->mPromoteImage->source(), u"image://cache/promote/V-00001.JPG"_s);
        QVERIFY(f.banner->mPromoteImage->shown());
        QVERIFY(!f.fader->idle());

        f.at(fadeIn / 2);
        // A rise of 0.01 per 0.02 seconds is 0.5 a second, so half way through the fade-in the
        // opacity is fadeIn / 4: 0.5 for 2 seconds, 0.25 for 1 second and the limit of 1.0 for 4
        // seconds. The tolerance is three steps.
        QVERIFY(qAbs(f.fader->opacity() - qMin(1.0, fadeIn / 4)) < 0.03);
        f.at(fadeIn - 0.1);
        QVERIFY2(qAbs(f.fader->opacity() - qMin(peak, (fadeIn - 0.1) / 2)) < 0.03,
                 qPrintable(QString::number(f.fader->opacity())));
        f.at(fadeIn + 0.5);
        QVERIFY(f.fader->opacity() < peak - 0.2);
        f.at(fadeIn + 4.9);
        QCOMPARE(f.fader->opacity(), 0.0);
        QCOMPARE(f.banner->CurrCount, 1);

        const double cycle = fadeIn + 5;
        QList<int> shown{f.banner->CurrCount};
        for (int n = 1; n < 5; ++n) {
            // Half a second into each cycle keeps the check clear of the change itself. With the
            // setting unset a cycle is 2 + 5 = 7 seconds, so the checks fall at 7.5, 14.5, 21.5
            // and 28.5.
            f.at(n * cycle + 0.5);
            shown.append(f.banner->CurrCount);
        }
        QCOMPARE(shown, (QList<int>{1, 2, 3, 1, 2}));
        QCOMPARE(f.banner->mPromoteImage->source(), u"image://cache/promote/V-00002.JPG"_s);
    }

    // A tap loads the stock of the advertisement shown.
    void tapListsTheAdvertisedStock() {
        Fixture f(3);
        f.begin();
        f.at(7.5);
        QCOMPARE(f.banner->CurrCount, 2);
        f.banner->mPromoteButton->click();
        QVERIFY(f.server.waitFor(u"getadvstock"_s));
        const auto fields = f.server.requestsFor(u"getadvstock"_s).last().fields;
        QCOMPARE(fields.first(), (QPair{u"advimg"_s, u"V-00002.JPG"_s}));
        QVERIFY(TestApp::waitUntil([] { return INDSMgr::Get().TotalItemCount() == 1; }));
    }

    // A shorter list read again continues at the first advertisement.
    void aShorterListStartsAgainAtTheFirst() {
        Fixture f(3);
        f.begin();
        f.at(7.5);
        f.at(14.5);
        QCOMPARE(f.banner->CurrCount, 3);
        // Position 3 now lies beyond the end of a list of two, so the wrap has to cover a position
        // greater than the size and not just one equal to it.
        Consts::AdvRec = adverts(2);
        f.at(21.5);
        QCOMPARE(f.banner->CurrCount, 1);
    }

    // Without advertisements the banner shows nothing and a tap sends nothing: none were
    // loaded, or the last one was deleted and the reload found none.
    void noAdvertisementsShowNothing_data() {
        QTest::addColumn<int>("before");
        QTest::newRow("none loaded") << 0;
        QTest::newRow("the last one deleted") << 1;
    }
    void noAdvertisementsShowNothing() {
        QFETCH(int, before);
        Fixture f(before);
        f.begin();
        f.at(1);
        QCOMPARE(f.banner->CurrCount, before);
        // Only the flag is cleared and AdvRec keeps its row, so the banner must go by the flag.
        // Thirty seconds cover several 7-second cycles, enough for the change to take effect.
        Consts::isPromoteloadFinished = false;
        f.at(30);
        QCOMPARE(f.banner->CurrCount, 0);
        QVERIFY(!f.banner->mPromoteImage->shown());
        QVERIFY(f.fader->idle());
        f.banner->mPromoteButton->click();
        TestApp::settle();
        QVERIFY(f.server.requestsFor(u"getadvstock"_s).isEmpty());
    }
};

QTEST_MAIN(PromotionsTest)
#include "tst_promotions.moc"
