// The request the client sends: its two forms, what never leaves it, and which base URLs it uses.

#include <httplib.h>

#include "BackendFixture.h"
#include "backend/BackendUrl.h"
#include "backend/FileOperation.h"

namespace backendtest {
namespace {

// `signedIn` is the expected form of the request and not an input of the client; the test also
// uses it to decide whether an email address is passed along.
struct FormCase {
    const char* label;
    std::string token;
    bool signedIn;
};

// Signed in, the token travels as authorization and the key beside it, with neither in the path.
// Signed out, the key is the last path segment and no authorization is sent. In both forms the
// key, the token and the email address must stay out of the log, the error stream and the trace.
TEST_F(BackendTest, EachRequestFormCarriesTheKeyAndTokenOnlyWhereTheyBelong) {
    // The answer lists this very game and even uses its key as a placement tag, so the key is in
    // the body the client logs and in a line of its own.
    std::string response = responseWithGames(
        game("Own", 1) + "," +
        R"({"priority": 2, "gameImpl": {"gameImplementationName": "Self", "icon": "{base}/icons/promo_game_2.png",)"
        R"( "link": "market://x", "gameImplementationKey": ")" +
        std::string(kKey) + R"(", "packageName": "com.self"}})");
    // The text searched for must match the fixture's response to the letter: when find() returns
    // npos, replace() throws std::out_of_range.
    response.replace(response.find("\"adPlacementTag\": \"at_launch\""),
                     std::string("\"adPlacementTag\": \"at_launch\"").size(),
                     std::string("\"adPlacementTag\": \"") + kKey + "\"");
    startBackend(response);
    // A token that is empty, blank or holds a control character leads to the signed-out form. Sent
    // as it is, the one with "\r\n" would end its header line and begin another.
    const FormCase cases[] = {
        {"signed in", kToken, true},
        {"signed out", "", false},
        {"token with a line break", std::string(kToken) + "\r\nX-Injected: 1", false},
        {"token with a tab", std::string("a\tb"), false},
        {"blank token", "   ", false},
    };
    size_t seen = 0;
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        std::vector<std::string> traced;
        // The callback refers to `traced`, a local of this round, while the client is shared by
        // the whole process. It therefore has to be removed before the round ends.
        engine::HttpClient::getInstance()->setObserver([&](const engine::HttpEvent& event) {
            traced.push_back(event.url);
            for (const std::string& name : event.headerNames)
                traced.push_back(name);
        });
        testsupport::LogCapture log;
        testing::internal::CaptureStderr();
        ask(c.token, c.signedIn ? kEmail : "");
        // Kept in a variable, because an ASSERT here would leave the test with the stderr capture
        // still running and the observer still set. Both are undone first, then the result is
        // checked.
        const bool settled = settle();
        const std::string errors = testing::internal::GetCapturedStderr();
        engine::HttpClient::getInstance()->setObserver(nullptr);
        ASSERT_TRUE(settled);
        expectOneCallPerPart();

        const std::vector<standin::SeenRequest> requests = backend->requests();
        // One backend serves all the rounds and its list keeps growing, so the expected size rises
        // by one each time and back() is the request of this round.
        ASSERT_EQ(requests.size(), ++seen);
        const standin::SeenRequest& request = requests.back();
        EXPECT_TRUE(request.accepted);
        EXPECT_EQ(request.signedIn, c.signedIn);
        EXPECT_EQ(service->lastRequestSignedIn(), c.signedIn);
        if (c.signedIn) {
            EXPECT_EQ(request.path, "/rest/game/impl");
            EXPECT_EQ(request.authorization, kToken);
            EXPECT_EQ(request.gik, kKey);
        } else {
            EXPECT_EQ(request.path, std::string("/rest/game/impl/") + kKey);
            EXPECT_EQ(request.authorization, "");
            EXPECT_EQ(request.gik, "");
        }
        EXPECT_FALSE(delegate.ads[0].null);
        EXPECT_EQ(delegate.promos[0].names, (std::vector<std::string>{"Own", "Self"}));
        // The body is logged with this game's key taken out.
        const std::vector<std::string> saved = log.startingWith("SDK::Saving Server Response : ");
        // Guards the access to saved[0] below and shows that the body is logged once.
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_NE(saved[0].find(R"("gameImplementationKey": "<hidden>")"), std::string::npos);
        EXPECT_TRUE(log.hasLine("SDK::id: 0, Placement Tag: <hidden>"));
        // Two labels start this way, the line break and the tab. The empty and the blank token
        // contain no control character and need no such log line.
        if (std::string(c.label).rfind("token with", 0) == 0) {
            EXPECT_TRUE(log.contains("control character"));
        }

        // What the log, the standard error stream and the trace see.
        std::vector<std::string> everything = log.lines();
        everything.push_back(errors);
        everything.insert(everything.end(), traced.begin(), traced.end());
        for (const std::string& text : everything) {
            EXPECT_EQ(text.find(kKey), std::string::npos) << text;
            EXPECT_EQ(text.find(kEmail), std::string::npos) << text;
            EXPECT_EQ(text.find("ya29"), std::string::npos) << text;
        }
        // With an observer that was never called, the checks above would pass without having
        // looked at any traced text.
        EXPECT_FALSE(traced.empty());
    }
}

TEST(BackendUrl, OnlyHttpsOrLoopbackHttpBaseUrlsAreUsed) {
    const struct {
        const char* url;
        const char* usable;
    } cases[] = {
        {"https://grp.glamzy-games.example:443", "https://grp.glamzy-games.example:443"},
        {"https://grp.glamzy-games.example/", "https://grp.glamzy-games.example"},
        {"HTTPS://Backend.Example", "HTTPS://Backend.Example"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.4.5.6", "http://127.4.5.6"},
        {"http://localhost:9000/", "http://localhost:9000"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"http://grp.glamzy-games.example", ""},
        {"http://10.0.0.2:8080", ""},
        {"http://127.0.0.1.evil.example", ""},
        {"http://127.0.0.256", ""},
        {"http://localhost.evil.example", ""},
        {"http://user@127.0.0.1", ""},
        {"https://host/path", ""},
        {"https://host?x=1", ""},
        {"https://ho st", ""},
        {"https://host\r\nX: 1", ""},
        {"ftp://127.0.0.1", ""},
        {"file:///etc/passwd", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackendUrl::usableBase(c.url), c.usable) << c.url;
}

// Dots are escaped too, so a key can't act as a ".." segment. In "../x?y#z" the slash, the
// question mark and the hash become %2F, %3F and %23, which keeps the text from opening a new
// segment, a query or a fragment.
TEST(BackendUrl, AKeyBecomesOnePathSegment) {
    EXPECT_EQ(BackendUrl::pathSegment(kKey), kKey);
    EXPECT_EQ(BackendUrl::pathSegment("../x?y#z"), "%2E%2E%2Fx%3Fy%23z");
    EXPECT_EQ(BackendUrl::pathSegment("a\r\nb c"), "a%0D%0Ab%20c");
}

TEST_F(BackendTest, APlainHttpBaseUrlOffLoopbackIsRefusedAndTheCacheServes) {
    service->setURL("http://grp.glamzy-games.example:8080");
    testsupport::LogCapture log;
    ask(kToken, kEmail);
    // Offline, synchronously: nothing left to wait for.
    expectOneCallPerPart();
    EXPECT_TRUE(log.contains("SDK::Backend URL refused"));
    // No cache was written in this test, so the offline path goes on to the packaged sample.
    EXPECT_EQ(service->adSource(), BrivoHTTPServiceX::Source::Sample);
    EXPECT_EQ(service->crossPromoSource(), BrivoHTTPServiceX::Source::Sample);
    EXPECT_EQ(service->iconDownloadsPending(), 0);
}

// A loopback backend that sends every request somewhere else: the request, signed in, and the
// icons.
class RedirectingServer {
public:
    // The order matters: the handler is set before any request can come, and the port is bound
    // before the thread starts, so baseUrl() is valid as soon as the constructor returns.
    explicit RedirectingServer(std::string target) : target_(std::move(target)) {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's own threads while the test reads the list through
            // seen(), hence the lock on both sides.
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(req.path);
            res.set_redirect(target_);
        });
        server_.set_keep_alive_max_count(1); // a kept connection would hold stop() for seconds
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until the server is stopped, so it needs a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() that came before the server was running would have no effect, and the join in
        // the destructor would then wait forever.
        waitFor([this] { return server_.is_running(); });
    }
    ~RedirectingServer() {
        // Stopping makes the listening call return, which lets join() finish. The thread must be
        // joined before the members go, since destroying a joinable std::thread ends the program.
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    std::string target_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Mutable because seen() is const and still has to lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> seen_;
};

// Off the machine means plain http to another host, or any other host while the desktop keeps
// its requests on the loopback: either way the hop fails, the answer is not the network's, and
// the cache is left as it was.
TEST_F(BackendTest, ARedirectOffTheRuleFailsTheRequestAndTheCacheServes) {
    const std::string cache = responseWithGames(game("Cached", 1));
    for (const bool offMachineAllowed : {false, true}) {
        SCOPED_TRACE(offMachineAllowed ? "network allowed" : "loopback only");
        // This setting belongs to the shared client, so it is switched back right after settle()
        // and ahead of the ASSERT that could leave the test.
        engine::HttpClient::getInstance()->setOffMachineAllowed(offMachineAllowed);
        RedirectingServer redirecting("http://grp.glamzy-games.example/rest/game/impl");
        ASSERT_TRUE(FileOperation::saveToFile(cache));
        fresh();
        service->setURL(redirecting.baseUrl());
        testsupport::LogCapture log;
        ask(kToken, kEmail);
        const bool settled = settle();
        engine::HttpClient::getInstance()->setOffMachineAllowed(false);
        ASSERT_TRUE(settled);
        expectOneCallPerPart();
        // The path appears once: the redirect reached the client, and the request was not sent
        // again after the refusal.
        EXPECT_EQ(redirecting.seen(), std::vector<std::string>{"/rest/game/impl"});
        EXPECT_EQ(service->adSource(), BrivoHTTPServiceX::Source::Cache);
        EXPECT_EQ(delegate.promos[0].names, std::vector<std::string>{"Cached"});
        EXPECT_EQ(readFile(FileOperation::cachePath()), cache);
        // Both rounds refuse the same target for different reasons. With the network allowed the
        // plain http is the objection; otherwise the host is, for not being on the loopback.
        EXPECT_TRUE(log.contains(offMachineAllowed
                                     ? "redirect refused: plain http to grp.glamzy-games.example"
                                     : "redirect refused: no network: grp.glamzy-games.example"));
    }
}

TEST_F(BackendTest, IconLinksAndTheirRedirectsMeetTheSameRule) {
    RedirectingServer redirecting("http://cdn.glamzy-games.example/icon.png");
    std::string games = game("Direct", 1) + "," + game("Redirected", 2) + "," + game("Fine", 3);
    games.replace(games.find("{base}/icons/promo_game_1.png"),
                  std::string("{base}/icons/promo_game_1.png").size(),
                  "http://cdn.glamzy-games.example/icon.png");
    // The same search text finds the second game this time, because the first link no longer
    // contains it. "Fine" keeps its {base} link to the regular backend.
    games.replace(games.find("{base}/icons/promo_game_1.png"),
                  std::string("{base}/icons/promo_game_1.png").size(),
                  redirecting.baseUrl() + "/icon.png");
    startBackend(responseWithGames(games));
    testsupport::LogCapture log;
    ask();
    ASSERT_TRUE(settle());
    expectOneCallPerPart();
    EXPECT_FALSE(dir.exists("data/promoIcons/Direct.png"));
    EXPECT_FALSE(dir.exists("data/promoIcons/Redirected.png"));
    EXPECT_TRUE(dir.exists("data/promoIcons/Fine.png"));
    EXPECT_TRUE(log.hasLine("HttpClient: Direct failed: no network: cdn.glamzy-games.example is "
                            "not a loopback address"));
    // The extra "redirect refused: " is the difference from the line before: this link itself was
    // on the loopback and allowed, and only its next hop broke the rule.
    EXPECT_TRUE(log.hasLine("HttpClient: Redirected failed: redirect refused: no network: "
                            "cdn.glamzy-games.example is not a loopback address"));
}

} // namespace
} // namespace backendtest
