/*
 * Runs HTTP requests on one worker thread and hands their answers back on the main thread. send()
 * copies the current settings into a Transfer and passes it to the Worker, whose loop starts it,
 * drives libcurl and follows redirects itself, with a new easy handle for each hop. Success,
 * failure, refusal and shutdown all end in Worker::post(), which queues deliver() on the
 * MainThreadQueue and then calls answered(). One mutex guards the worker's inbox and stop flag,
 * another the count of unanswered requests that waitForAnswers() sleeps on.
 */
#include "platform/HttpClient.h"

#include "core/Log.h"
#include "core/MainThreadQueue.h"
#include "platform/UrlRule.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

const long kMaxHostConnections = 4;
const int kMostRedirects = 5;

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

// The settings are read and written without a lock, so they belong to the main thread. The worker
// never looks at them: send() copies them into each Transfer, which is why a changed setting
// affects later requests alone.
struct HttpClient::Impl {
    struct Transfer;
    class Worker;

    // Main thread: a request's answer reaches its callback and the observer.
    void deliver(const HttpRequest& request, const HttpResponse& response);
    // Worker thread: one request's answer is queued.
    void answered();

    int connectTimeout = 30;
    int readTimeout = 60;
    int totalTimeout = 0;
    size_t maxBodySize = 16 * 1024 * 1024;
#ifdef __ANDROID__
    bool offMachineAllowed = true;
#else
    bool offMachineAllowed = false;
#endif
    std::string caCertificates;
    std::function<void(const HttpEvent&)> observer;
    std::unique_ptr<Worker> worker;
    // Guards `unanswered`, which send() raises on the main thread and answered() lowers, mostly on
    // the worker thread.
    std::mutex unansweredMutex;
    std::condition_variable allAnswered;
    size_t unanswered = 0; // sent, answer not yet queued
};

// One request from send() to its answer, with its own copy of the limits. It has a single owner at
// a time: the inbox, then active_ or the function working on it. The seconds handed to libcurl are
// long because curl_easy_setopt takes its numbers as varargs, where an int would be read wrongly.
struct HttpClient::Impl::Transfer {
    HttpRequest request;
    long connectTimeout = 0;
    long readTimeout = 0;
    long totalTimeout = 0;
    size_t maxBodySize = 0;
    bool offMachineAllowed = false;
    std::string caCertificates;

    // The hop under way: the request's URL, then each redirect's target.
    std::string url;
    // Whether this hop is a POST. follow() may turn it off, while request.method keeps what the
    // caller asked for, and that is what the observer is told.
    bool post = false;
    int redirectsLeft = kMostRedirects;
    std::chrono::steady_clock::time_point deadline; // with a total timeout: over all hops

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // The handle goes first, since it still points at the header list and at the error buffer. For
    // the same reason it must have left the multi handle before the Transfer dies.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// Owns the curl multi handle and the thread that drives it. Created and destroyed on the main
// thread; everything else in it runs on the worker thread.
class HttpClient::Impl::Worker {
public:
    explicit Worker(Impl* owner) : owner_(owner), multi_(curl_multi_init()) {
        // Like a browser: a few connections per host, the rest wait inside curl. A burst of icon
        // downloads must not flood one server with simultaneous connects.
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxHostConnections);
        // Started last, when the multi handle is configured and the other members exist, because
        // run() uses them at once.
        thread_ = std::thread([this] { run(); });
    }

    // Ends every request still held here with a failed answer, so that each callback runs and the
    // count of unanswered requests gets back to zero.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        // After the join no other thread touches active_ or the multi handle, so the clean-up
        // below needs no lock.
        thread_.join();
        for (auto& transfer : incoming_)
            cancel(std::move(transfer));
        for (auto& entry : active_) {
            // Taken out before cancel(), which destroys the Transfer and with it the easy handle;
            // a handle must not be cleaned up while the multi handle still lists it.
            curl_multi_remove_handle(multi_, entry.first);
            cancel(std::move(entry.second));
        }
        curl_multi_cleanup(multi_);
    }

    void add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        // A wakeup sent while the worker is not polling is remembered and ends its next poll at
        // once, so a transfer added between the swap and the poll does not wait out the full
        // second.
        curl_multi_wakeup(multi_);
    }

private:
    // Called by libcurl inside curl_multi_perform for each piece of body. The check comes before
    // the append, so the body never grows past the limit: with a limit of 100 and 90 bytes held, a
    // piece of 10 is kept and a piece of 11 ends the transfer.
    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->maxBodySize) {
            transfer->tooLarge = true;
            return 0; // aborts the transfer
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    void run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Returns before the inbox is emptied; what is left there and in active_ is
                // cancelled by the destructor.
                if (stop_) return;
                // The swap keeps the lock short: add() on the main thread never waits for
                // libcurl's work.
                fresh.swap(incoming_);
            }
            for (auto& transfer : fresh)
                begin(std::move(transfer));
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                // Both values are read from the message before finish() runs, because removing the
                // handle there makes the message invalid.
                if (message->msg == CURLMSG_DONE)
                    finish(message->easy_handle, message->data.result);
            }
            // Sleeps until a socket is ready, a timer of curl is due or add/stop wakes it.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void begin(std::unique_ptr<Transfer> transfer) {
        for (const auto& line : transfer->request.headers) {
            transfer->headers = curl_slist_append(transfer->headers, line.c_str());
        }
        transfer->url = transfer->request.url;
        transfer->post = transfer->request.method == HttpRequest::Method::Post;
        // Set once for all hops, counted from the moment the worker takes the request up. Without
        // a total timeout the value equals the present and startHop() ignores it.
        transfer->deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(transfer->totalTimeout);
        startHop(std::move(transfer));
    }

    // One hop: checked against the rule first, so a refused one sends nothing, not even a name
    // lookup.
    void startHop(std::unique_ptr<Transfer> transfer) {
        const std::string refused = UrlRule::refusal(transfer->url, transfer->offMachineAllowed);
        if (!refused.empty()) {
            post(std::move(transfer), false, 0, refused);
            return;
        }
        // What is left of the total for this hop: with a total of 10 seconds and 4 spent on
        // earlier hops, 6000 ms. Zero tells libcurl there is no limit, so a remainder of zero or
        // less has to fail here instead of being passed on.
        long timeoutMs = 0;
        if (transfer->totalTimeout > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                transfer->deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                post(std::move(transfer), false, 0, "timed out while following redirects");
                return;
            }
            timeoutMs = static_cast<long>(left.count());
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            post(std::move(transfer), false, 0, "can not create a transfer");
            return;
        }
        transfer->easy = easy;
        const HttpRequest& request = transfer->request;
        curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        // Keeps libcurl from using signals for its timeouts, which does not work in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // "" turns off the proxies libcurl would otherwise take from the environment.
        if (!UrlRule::mayUseProxy(transfer->url, transfer->offMachineAllowed))
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L); // finish() follows, hop by hop
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!transfer->caCertificates.empty()) {
            std::error_code error;
            // A path that does not exist or can not be examined counts as a file, since the
            // error_code form does not throw; it is then passed on as a bundle.
            const bool folder = std::filesystem::is_directory(transfer->caCertificates, error);
            curl_easy_setopt(easy, folder ? CURLOPT_CAPATH : CURLOPT_CAINFO,
                             transfer->caCertificates.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, transfer->connectTimeout);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        // The read timeout is a stall limit: less than one byte a second for that many seconds, 60
        // by default, ends the hop. A slow but steady download goes on.
        if (transfer->readTimeout > 0) {
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, transfer->readTimeout);
        }
        // Lets libcurl refuse a body whose announced length is too large before any of it arrives.
        // onData() covers answers that announce no length.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(transfer->maxBodySize));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        if (transfer->post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once;
            // otherwise it would measure the body as a C string and cut it at the first NUL.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            post(std::move(transfer), false, 0, "can not start the transfer");
            return;
        }
        // Keyed by the handle, as that is what a completion message names. Moving the unique_ptr
        // leaves the Transfer at its address, so the pointers given to libcurl above stay valid.
        active_[easy] = std::move(transfer);
    }

    // A redirect: the next hop meets the same rule; header lines stay only on the request's
    // own origin; a POST answered by 301, 302 or 303 goes on as a GET, as browsers do.
    void follow(std::unique_ptr<Transfer> transfer, const std::string& next, long status) {
        // Starts at 5: five redirects find 5 down to 1 and go on, the sixth finds 0 and fails with
        // the status of that last redirect.
        if (transfer->redirectsLeft-- <= 0) {
            post(std::move(transfer), false, status, "too many redirects");
            return;
        }
        // startHop() checks the same rule, but would report status 0. Checked here, the answer
        // keeps the redirect's status and says that a redirect was the cause.
        const std::string refused = UrlRule::refusal(next, transfer->offMachineAllowed);
        if (!refused.empty()) {
            post(std::move(transfer), false, status, "redirect refused: " + refused);
            return;
        }
        // Compared with the request's own URL, not the previous hop's. Once dropped, the lines do
        // not come back, even if a later redirect returns to the first origin.
        if (transfer->headers && !UrlRule::sameOrigin(next, transfer->request.url)) {
            curl_slist_free_all(transfer->headers);
            transfer->headers = nullptr;
        }
        if (status != 307 && status != 308) transfer->post = false;
        curl_easy_cleanup(transfer->easy);
        transfer->easy = nullptr;
        transfer->url = next;
        // Wipes what the redirect's own page left behind, so the final answer holds the last hop's
        // body and errors alone.
        transfer->body.clear();
        transfer->tooLarge = false;
        transfer->error[0] = '\0';
        startHop(std::move(transfer));
    }

    // Takes a completed hop out of libcurl and active_, then either follows its redirect or posts
    // its answer. A redirect status without a target is posted as a success with that 3xx code.
    void finish(CURL* easy, CURLcode result) {
        curl_multi_remove_handle(multi_, easy);
        auto it = active_.find(easy);
        if (it == active_.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        active_.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        if (result == CURLE_OK && isRedirect(status) &&
            curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
            const std::string next = location; // owned by the handle that follow() frees
            follow(std::move(transfer), next, status);
            return;
        }
        if (result == CURLE_OK) {
            post(std::move(transfer), true, status, "");
            return;
        }
        std::string error;
        // Both limit checks give the same message. It comes first because libcurl would describe
        // the abort by onData() as a mere write error.
        if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            error = "response body larger than " + std::to_string(transfer->maxBodySize) + " bytes";
        } else {
            error = transfer->error[0] ? transfer->error : curl_easy_strerror(result);
        }
        transfer->body.clear();
        post(std::move(transfer), false, status, error);
    }

    void cancel(std::unique_ptr<Transfer> transfer) {
        post(std::move(transfer), false, 0, "cancelled: the HTTP client shut down");
    }

    // The single exit of a Transfer: its handle must be out of the multi handle already, as the
    // Transfer is destroyed on return. Runs on the worker thread, or on the main thread during
    // shutdown.
    void post(std::unique_ptr<Transfer> transfer, bool succeed, long status,
              const std::string& error) {
        HttpResponse response;
        response.succeed = succeed;
        response.responseCode = status;
        response.body = std::move(transfer->body);
        response.errorBuffer = error;
        // Copied before the request, tag included, is moved into the queued call.
        response.tag = transfer->request.tag;
        Impl* owner = owner_;
        MainThreadQueue::instance().post(
            [owner, request = std::move(transfer->request), response = std::move(response)] {
                owner->deliver(request, response);
            });
        // Only after the answer is queued: waitForAnswers() may return as soon as the count is
        // zero, and the next drain must then find the answer.
        owner->answered();
    }

    Impl* owner_;
    CURLM* multi_;
    std::mutex mutex_;
    bool stop_ = false;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::map<CURL*, std::unique_ptr<Transfer>> active_; // worker thread only
    std::thread thread_;
};

namespace {

// "Accept: text/html" gives "Accept"; a line without a colon is kept whole.
std::vector<std::string> headerNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    for (const auto& line : lines)
        names.push_back(line.substr(0, line.find(':')));
    return names;
}

const std::string& tracedUrl(const HttpRequest& request) {
    return request.traceUrl.empty() ? request.url : request.traceUrl;
}

} // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // Done here, before a worker thread can exist, because libcurl's global set-up should not run
    // beside other uses of it.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Constructed first, so destroyed after us: the worker posts into it while shutting down.
    MainThreadQueue::instance();
}

HttpClient::~HttpClient() {
    // The worker has to go while the rest of Impl stands. Left to Impl's own destructor, the mutex
    // and condition variable declared after it would be gone before its cancelled requests call
    // answered().
    shutdown();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    impl_->connectTimeout = seconds;
}
int HttpClient::getTimeoutForConnect() const {
    return impl_->connectTimeout;
}
void HttpClient::setTimeoutForRead(int seconds) {
    impl_->readTimeout = seconds;
}
int HttpClient::getTimeoutForRead() const {
    return impl_->readTimeout;
}
void HttpClient::setTimeoutForTotal(int seconds) {
    impl_->totalTimeout = seconds;
}
int HttpClient::getTimeoutForTotal() const {
    return impl_->totalTimeout;
}
void HttpClient::setMaxBodySize(size_t bytes) {
    impl_->maxBodySize = bytes;
}
size_t HttpClient::getMaxBodySize() const {
    return impl_->maxBodySize;
}
void HttpClient::setOffMachineAllowed(bool allowed) {
    impl_->offMachineAllowed = allowed;
}
bool HttpClient::getOffMachineAllowed() const {
    return impl_->offMachineAllowed;
}
void HttpClient::setCaCertificates(const std::string& path) {
    impl_->caCertificates = path;
}
const std::string& HttpClient::getCaCertificates() const {
    return impl_->caCertificates;
}

void HttpClient::setObserver(std::function<void(const HttpEvent&)> observer) {
    impl_->observer = std::move(observer);
}

void HttpClient::send(HttpRequest request) {
    Impl& impl = *impl_;
    // Told before the request is moved from, and before its answer can exist, so Sent comes ahead
    // of Answered.
    if (impl.observer) {
        impl.observer(HttpEvent{HttpEvent::Kind::Sent, request.method, tracedUrl(request),
                                headerNames(request.headers), request.tag});
    }
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->connectTimeout = request.connectTimeout.value_or(impl.connectTimeout);
    transfer->readTimeout = impl.readTimeout;
    transfer->totalTimeout = request.totalTimeout.value_or(impl.totalTimeout);
    transfer->maxBodySize = request.maxBodySize.value_or(impl.maxBodySize);
    transfer->request = std::move(request);
    transfer->offMachineAllowed = impl.offMachineAllowed;
    transfer->caCertificates = impl.caCertificates;
    {
        // Counted before the worker gets the transfer. A quick refusal could otherwise lower the
        // unsigned count from 0 and wrap it round.
        std::lock_guard<std::mutex> lock(impl.unansweredMutex);
        ++impl.unanswered;
    }
    if (!impl.worker) impl.worker = std::make_unique<Impl::Worker>(&impl);
    impl.worker->add(std::move(transfer));
}

void HttpClient::Impl::answered() {
    {
        std::lock_guard<std::mutex> lock(unansweredMutex);
        --unanswered;
    }
    allAnswered.notify_all();
}

// A limit of zero or less just reports the present state. It does not run callbacks; queued
// answers still need the drain.
bool HttpClient::waitForAnswers(double maxSeconds) {
    Impl& impl = *impl_;
    std::unique_lock<std::mutex> lock(impl.unansweredMutex);
    return impl.allAnswered.wait_for(lock, std::chrono::duration<double>(std::max(0.0, maxSeconds)),
                                     [&impl] { return impl.unanswered == 0; });
}

// The observer hears of the answer before the callback runs, so a request sent from within the
// callback is traced after the answer that led to it.
void HttpClient::Impl::deliver(const HttpRequest& request, const HttpResponse& response) {
    if (!response.succeed) {
        log("HttpClient: %s failed: %s", request.tag.c_str(), response.errorBuffer.c_str());
    }
    if (observer) {
        observer(HttpEvent{HttpEvent::Kind::Answered, request.method, tracedUrl(request),
                           headerNames(request.headers), request.tag, response.succeed,
                           response.responseCode});
    }
    if (request.callback) request.callback(response);
}

void HttpClient::shutdown() {
    // Blocks until the worker has joined; does nothing when none was started.
    impl_->worker.reset();
}

} // namespace engine
