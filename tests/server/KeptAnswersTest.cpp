/*
 * Checks that answers and tokens held between requests never outlive the data behind them. The
 * first two tests warm up the server with repeated requests, make one change, and look at the very
 * next answer. The third works on the storage directly, with four reader threads beside one
 * writer, and compares what each reader sees with the last write known to be finished. Every case
 * starts from a new server or database, so nothing held by one can hide a fault in another.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <Poco/JSON/Array.h>
#include <Poco/JSON/Object.h>
#include <gtest/gtest.h>

#include "TestServer.h"
#include "common/Credentials.h"
#include "storage/Storage.h"

namespace {

const std::string ok = R"({"status":"1"})";
const std::string authError = "Authentication error";

// The whole form for one item; only the number, the price and the adding field vary. The adding
// field is left out for a change, not sent as "0".
Fields savedItem(const std::string& number, const std::string& price, bool adding) {
    Fields fields = {{"number", number},
                     {"name", "Tea pot"},
                     {"type", "Pots"},
                     {"description1", "Blue"},
                     {"description2", "1 l"},
                     {"onhandqty", "12"},
                     {"unit", "PCS"},
                     {"barcode", "400638"},
                     {"price", price},
                     {"band", "Acme"},
                     {"groupid", "1"},
                     {"packing", "Box"},
                     {"colour", "Blue"},
                     {"discpercent", "0"},
                     {"dealerdiscpercent", "5"},
                     {"level", "A"},
                     {"picturename", number + ".JPG"}};
    if (adding)
        fields.emplace_back("adding", "1");
    return fields;
}

// Returns null when the part number is not in the list, which the cases below use to tell added
// items from deleted ones.
Poco::JSON::Object::Ptr itemOf(const Poco::JSON::Array::Ptr& stock, const std::string& partno) {
    for (std::size_t i = 0; i < stock->size(); ++i)
        if (stock->getObject(static_cast<unsigned>(i))->getValue<std::string>("partno") == partno)
            return stock->getObject(static_cast<unsigned>(i));
    return nullptr;
}

// The whole stock answer is kept between requests, and every way stock is written shows in the
// next one at once, for that vendor only.
TEST(KeptStockAnswer, EveryStockChangeShowsAtOnce) {
    // `change` writes to the stock in one particular way, and `shows` says whether a stock list
    // reflects that write.
    struct Case {
        const char* label;
        std::function<void(TestServer&)> change;
        std::function<bool(const Poco::JSON::Array::Ptr&)> shows;
    };
    const std::vector<Case> cases = {
        {"a changed price",
         [](TestServer& s) {
             ASSERT_EQ(s.caller("ADMIN").call("savestock", savedItem("A0001", "77.5", false)).body,
                       ok);
         },
         [](const Poco::JSON::Array::Ptr& stock) {
             auto item = itemOf(stock, "A0001");
             // Comparing doubles with == is sound here because 77.5 has an exact binary form.
             return item && item->getValue<double>("price") == 77.5;
         }},
        {"an added item",
         [](TestServer& s) {
             ASSERT_EQ(s.caller("ADMIN").call("savestock", savedItem("N0001", "3", true)).body, ok);
         },
         [](const Poco::JSON::Array::Ptr& stock) { return itemOf(stock, "N0001") != nullptr; }},
        {"a deleted item",
         [](TestServer& s) {
             ASSERT_EQ(s.caller("ADMIN").call("deletestock", {{"number", "A0002"}}).body, ok);
         },
         [](const Poco::JSON::Array::Ptr& stock) { return itemOf(stock, "A0002") == nullptr; }},
        {"a type taken out of its group",
         [](TestServer& s) {
             ASSERT_EQ(s.caller("ADMIN").call("deletetypeingroup", {{"type", "Pots"}}).body, ok);
         },
         [](const Poco::JSON::Array::Ptr& stock) {
             // Every item of the type must have lost its group, so one left with a groupid other
             // than 0 fails the case.
             for (std::size_t i = 0; i < stock->size(); ++i) {
                 auto item = stock->getObject(static_cast<unsigned>(i));
                 if (item->getValue<std::string>("type") == "Pots" &&
                     item->getValue<int>("groupid") != 0)
                     return false;
             }
             return true;
         }},
        {"items added by the store",
         [](TestServer& s) {
             // Goes round the commands and writes through the store, so a kept answer dropped only
             // by the command handlers would still be served here and fail the case.
             solk::StockItem item;
             item.partno = "N0002";
             item.partname = "Ladle";
             ASSERT_EQ(s.storage().catalogue().addStock("10001", {item}), 1u);
         },
         [](const Poco::JSON::Array::Ptr& stock) { return itemOf(stock, "N0002") != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestServer server;
        const Caller admin = server.caller("ADMIN");
        const Caller other = server.otherCaller();
        // These first requests matter: they give the server an answer to keep for each vendor
        // before the change. Without them the later request would be built afresh and could not be
        // stale.
        const Reply first = admin.call("getallstock", {});
        const Reply otherFirst = other.call("getallstock", {});
        ASSERT_EQ(first.status, 200);
        EXPECT_EQ(admin.call("getallstock", {}).body, first.body);

        c.change(server);
        auto stock = admin.list("getallstock", "stock", {});
        EXPECT_TRUE(c.shows(stock));
        // S01 must get the same text as ADMIN after the change, and the other vendor's answer must
        // stay as it was.
        EXPECT_EQ(admin.call("getallstock", {}).body,
                  server.caller("S01").call("getallstock", {}).body);
        EXPECT_EQ(other.call("getallstock", {}).body, otherFirst.body);
    }
}

// A token in use is refused at the very next request once it is revoked or expires.
TEST(KeptTokens, ARevokedTokenIsRefusedAtOnce) {
    constexpr std::int64_t idle = solk::AccountStore::defaultTokenIdleSeconds;
    struct Case {
        const char* label;
        // Revokes `token` of S02, using `admin` where a command is needed.
        std::function<void(TestServer&, const std::string& token, const Caller& admin)> revoke;
    };
    const std::vector<Case> cases = {
        {"logout",
         [](TestServer& s, const std::string& token, const Caller&) {
             // A second Caller carrying the same token, so the logout ends the very token that
             // `s02` goes on using.
             const Caller leaving = {&s, "10001", token};
             ASSERT_EQ(leaving.call("logout", {}).body, ok);
         }},
        {"a password set by ADMIN",
         [](TestServer&, const std::string&, const Caller& admin) {
             ASSERT_EQ(admin.call("setpassword", {{"number", "S02"}, {"pwd", "n3w-secret"}}).body,
                       ok);
         }},
        {"a password changed with another of his tokens",
         [](TestServer& s, const std::string&, const Caller&) {
             // Signs in again, so S02 holds two tokens. The password is changed with the new one,
             // and the older one must stop working too.
             const Caller again = {&s, "10001", s.login("S02")};
             ASSERT_EQ(again.call("setpassword", {{"number", "S02"}, {"pwd", "n3w-secret"}}).body,
                       ok);
         }},
        {"expiry, and removal at the next sign-in",
         [](TestServer& s, const std::string&, const Caller&) {
             // One second past the idle limit. The sign-in of another user then gives the server
             // its chance to remove expired tokens, which the tokenOwner check at the end looks
             // for.
             s.storage().clock().advance(idle + 1);
             s.login("S01");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestServer server;
        // With the clock stopped, time moves only through `advance`, so a slow run cannot expire a
        // token by itself.
        server.storage().clock().stop();
        const std::string token = server.login("S02");
        const Caller s02{&server, "10001", token};
        const Caller admin{&server, "10001", server.login("ADMIN")};
        // Uses the token twice before it is revoked, so that anything remembered about it is in
        // place. Revoking an unused token would not test that.
        for (int i = 0; i < 2; ++i)
            ASSERT_NE(s02.call("getalladv", {}).body, authError);

        c.revoke(server, token, admin);
        const Reply refused = s02.call("getalladv", {});
        EXPECT_EQ(refused.body, authError);
        // The refusal must carry the header exactly once.
        EXPECT_EQ(refused.headers.count("WWW-Authenticate"), 1u);
        // Accounts are looked up by the digest of a token, not by its text.
        EXPECT_FALSE(server.storage().accounts().tokenOwner(solk::Credentials::tokenDigest(token)));
    }
}

// Readers on their own connections see each committed write at once while a writer keeps
// writing: a value read never goes back past one already committed, through the kept answer
// or the plain reads.
TEST(StorageReaders, SeeEveryCommittedWriteWhileAWriterWrites) {
    std::string dir = (std::filesystem::temp_directory_path() / "solk-readers-XXXXXX").string();
    // mkdtemp replaces the six X in place, so `dir` holds the real name from here on.
    ASSERT_TRUE(mkdtemp(dir.data()));
    // Declared before `storage`, so it is destroyed after it: the database is closed before its
    // directory is deleted, even when an assertion leaves the test early.
    struct Removed {
        std::string dir;
        ~Removed() { std::filesystem::remove_all(dir); }
    } removed{dir};
    auto storage = solk::Storage::openSqlite(dir + "/solk.db");
    storage->migrate();
    solk::CatalogueStore& catalogue = storage->catalogue();
    solk::StockItem item;
    item.partno = "A0001";
    // The item must exist before the readers start, as they take its price for granted.
    ASSERT_EQ(catalogue.addStock("10001", {item}), 1u);

    constexpr int writes = 150;
    std::atomic<int> committed{0};
    std::atomic<bool> done{false};
    std::atomic<int> wentBack{0};
    std::atomic<int> reads{0};
    // Builds the kept text, here just the price of the only item. An empty list gives -1, which is
    // below any committed value and therefore counts as going back.
    auto priceText = [](const std::vector<solk::StockItem>& items) {
        return items.empty() ? std::string("-1") : std::to_string(items.front().price);
    };
    // A read that throws is counted here: an exception must not end a reader's thread.
    std::atomic<int> failedReads{0};
    std::mutex readErrorMutex;
    std::string readError;
    std::vector<std::thread> readers;
    readers.reserve(4);
    // Readers 0 and 2 go through the kept answer, 1 and 3 through the plain read of one item, so
    // both paths run against the same writes.
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&, r] {
            while (!done) {
                // Must be taken before the read. With 40 committed here, reading 40 or a later 41
                // is right, and 39 means an old value was served. Taken after the read, it could
                // include a write that finished in between and raise a false alarm.
                const int before = committed;
                try {
                    const double seen = r % 2 == 0
                                            ? std::stod(*catalogue.allStockText("10001", priceText))
                                            : catalogue.oneStock("10001", "A0001")
                                                  .value_or(solk::StockItem{})
                                                  .price;
                    if (seen < before)
                        ++wentBack;
                } catch (const std::exception& e) {
                    // The counter lets only the first failure store its text, and the main thread
                    // reads that text after the join.
                    if (failedReads++ == 0) {
                        std::lock_guard held(readErrorMutex);
                        readError = e.what();
                    }
                }
                ++reads;
            }
        });
    // The readers are joined before anything is checked, so that a failed write cannot leave
    // them running.
    std::vector<int> failedWrites;
    solk::StockItem written = item;
    std::string thrown;
    // The price rises by one with each write, so comparing prices is enough to tell older from
    // newer.
    for (int i = 1; i <= writes; ++i) {
        written.price = i;
        try {
            if (catalogue.saveStock("10001", written, solk::SaveMode::UpdateOnly) !=
                solk::SaveResult::Updated)
                failedWrites.push_back(i);
        } catch (const std::exception& e) {
            // Keeps the message only when the very first failure was an exception, to match the
            // write number reported below.
            if (failedWrites.empty())
                thrown = e.what();
            failedWrites.push_back(i);
        }
        // Published only after saveStock has returned; announcing the number earlier would blame
        // readers for a write still under way.
        committed = i;
    }
    done = true;
    for (auto& reader : readers)
        reader.join();
    // GoogleTest evaluates the streamed message only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(failedWrites.empty()) << failedWrites.size() << " writes failed, the first "
                                      << failedWrites.front() << ": " << thrown;
    EXPECT_EQ(failedReads, 0) << "the first: " << readError;
    EXPECT_EQ(wentBack, 0);
    // Guards against a run in which no reader got a turn and the checks above passed for want of
    // reads.
    EXPECT_GT(reads, 0);
    // Both sides go through std::to_string on a double, so the text expected is "150.000000" and
    // not "150".
    EXPECT_EQ(*catalogue.allStockText("10001", priceText), std::to_string(double(writes)));
    EXPECT_EQ(catalogue.oneStock("10001", "A0001")->price, writes);
}

} // namespace
