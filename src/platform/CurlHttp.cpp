#include "platform/CurlHttp.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// libcurl's process-wide state is set up once, before the first handle is made.
void InitCurlOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        throw std::bad_alloc();
    }
}

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) {
        return {};
    }
    std::string value(text);
    curl_free(text);
    return value;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Test servers run on this computer; a plain-http request anywhere else would put the
// player's data on the network in the clear.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") {
        return true;  // libcurl answers this name itself, always with a loopback address
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
    return bracketed && inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&v6);
}

bool IsValidHeaderName(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isgraph(c) && c != ':'; });
}

bool IsValidHeaderValue(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

template <class T>
bool Set(CURL* easy, CURLoption option, T value) {
    return curl_easy_setopt(easy, option, value) == CURLE_OK;
}

}  // namespace

// One request on its way: the curl handles it needs and where its answer goes.
struct CurlHttp::Transfer {
    explicit Transfer(std::shared_ptr<HttpRequest> made) : request(std::move(made)) {}

    // Each returns why the request can't be sent, or nothing when it can.
    std::string ParseAddress();
    std::string ListHeaders();
    std::string Prepare(std::chrono::milliseconds timeout);

    void AddHeaderLine(const std::string& line);
    std::string ErrorText(CURLcode result) const;
    static size_t Write(char* data, size_t size, size_t count, void* self);

    std::shared_ptr<HttpRequest> request;
    std::string scheme;
    // Declared in the order curl needs them freed: the easy handle first.
    std::unique_ptr<CURLU, UrlDeleter> url;
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    std::unique_ptr<CURL, EasyDeleter> easy;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

std::string CurlHttp::Transfer::ParseAddress() {
    url.reset(curl_url());
    if (!url) {
        throw std::bad_alloc();
    }
    CURLUcode parsed = curl_url_set(url.get(), CURLUPART_URL, request->url.c_str(), 0);
    if (parsed != CURLUE_OK) {
        return "invalid URL \"" + request->url + "\": " + curl_url_strerror(parsed);
    }
    scheme = Lowered(UrlPart(url.get(), CURLUPART_SCHEME));
    if (scheme == "https") {
        return {};
    }
    if (scheme != "http") {
        return "unsupported URL scheme \"" + scheme + "\": only https is used";
    }
    std::string host = UrlPart(url.get(), CURLUPART_HOST);
    if (!IsLoopbackHost(host)) {
        return "refused plain http to " + host + ": unencrypted requests go only to this computer; use https";
    }
    return {};
}

std::string CurlHttp::Transfer::ListHeaders() {
    for (const auto& [name, value] : request->headers) {
        if (!IsValidHeaderName(name) || !IsValidHeaderValue(value)) {
            return "invalid request header \"" + name + "\"";
        }
        AddHeaderLine(name + ": " + value);
    }
    // Without this curl holds larger bodies back for a "100 Continue" that many servers never send.
    AddHeaderLine("Expect:");
    return {};
}

void CurlHttp::Transfer::AddHeaderLine(const std::string& line) {
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (!grown) {
        throw std::bad_alloc();
    }
    headers.release();  // the same list, now one line longer
    headers.reset(grown);
}

std::string CurlHttp::Transfer::Prepare(std::chrono::milliseconds timeout) {
    easy.reset(curl_easy_init());
    if (!easy) {
        throw std::bad_alloc();
    }
    CURL* handle = easy.get();
    const std::string& body = request->body;
    // The address curl connects to is the one checked above, and only by its own scheme.
    // A timeout of 0 would mean none to curl, so the shortest is a millisecond. No
    // signals: names are looked up on curl's own thread and sockets send without SIGPIPE.
    bool ready =
        Set(handle, CURLOPT_CURLU, url.get()) && Set(handle, CURLOPT_PROTOCOLS_STR, scheme.c_str()) &&
        Set(handle, CURLOPT_SSL_VERIFYPEER, 1L) && Set(handle, CURLOPT_SSL_VERIFYHOST, 2L) &&
        Set(handle, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout.count()))) &&
        Set(handle, CURLOPT_NOSIGNAL, 1L) && Set(handle, CURLOPT_ERRORBUFFER, errorBuffer) &&
        Set(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) &&
        Set(handle, CURLOPT_COPYPOSTFIELDS, body.data()) && Set(handle, CURLOPT_HTTPHEADER, headers.get()) &&
        Set(handle, CURLOPT_WRITEFUNCTION, &Write) && Set(handle, CURLOPT_WRITEDATA, this);
    // A proxy from the environment would carry a plain-http request off this computer.
    if (ready && scheme == "http") {
        ready = Set(handle, CURLOPT_PROXY, "");
    }
    return ready ? std::string() : "could not set up the request";
}

std::string CurlHttp::Transfer::ErrorText(CURLcode result) const {
    if (tooLarge) {
        return "response larger than " + std::to_string(MAX_RESPONSE_BYTES) + " bytes";
    }
    if (result != CURLE_OK) {
        return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
    }
    if (request->status >= 400) {
        return "HTTP status " + std::to_string(request->status);
    }
    return {};
}

size_t CurlHttp::Transfer::Write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    size_t bytes = size * count;
    std::string& text = transfer.request->responseText;
    if (text.size() + bytes > MAX_RESPONSE_BYTES) {
        transfer.tooLarge = true;
        return 0;  // anything short of the full count makes curl abort the transfer
    }
    text.append(data, bytes);
    return bytes;
}

CurlHttp::CurlHttp(std::chrono::milliseconds requestTimeout) : timeout(requestTimeout) {
    InitCurlOnce();
    multi = curl_multi_init();
    if (!multi) {
        throw std::bad_alloc();
    }
}

CurlHttp::~CurlHttp() {
    FailAll("request abandoned: the game's web client was closed");
    curl_multi_cleanup(multi);
}

std::shared_ptr<HttpRequest> CurlHttp::Post(std::string url, std::string body, HttpHeaders headers) {
    auto request = std::make_shared<HttpRequest>();
    request->url = std::move(url);
    request->body = std::move(body);
    request->headers = std::move(headers);
    std::string refusal = Start(request);
    if (!refusal.empty()) {
        request->error = std::move(refusal);
        request->Complete();
    }
    return request;
}

std::string CurlHttp::Start(const std::shared_ptr<HttpRequest>& request) {
    auto transfer = std::make_unique<Transfer>(request);
    std::string refusal = transfer->ParseAddress();
    if (refusal.empty()) {
        refusal = transfer->ListHeaders();
    }
    if (refusal.empty()) {
        refusal = transfer->Prepare(timeout);
    }
    if (refusal.empty() && curl_multi_add_handle(multi, transfer->easy.get()) != CURLM_OK) {
        refusal = "could not start the request";
    }
    if (refusal.empty()) {
        CURL* easy = transfer->easy.get();
        transfers.emplace(easy, std::move(transfer));
    }
    return refusal;
}

void CurlHttp::Poll() {
    if (transfers.empty()) {
        return;
    }
    int running = 0;
    CURLMcode performed = curl_multi_perform(multi, &running);
    if (performed != CURLM_OK) {
        FailAll(curl_multi_strerror(performed));
        return;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            Finish(message->easy_handle, message->data.result);
        }
    }
}

void CurlHttp::Finish(CURL* easy, CURLcode result) {
    auto found = transfers.find(easy);
    if (found == transfers.end()) {
        return;
    }
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers.erase(found);
    curl_multi_remove_handle(multi, easy);
    HttpRequest& request = *transfer->request;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.status);
    request.error = transfer->ErrorText(result);
    request.ok = request.error.empty();
    request.Complete();
}

void CurlHttp::FailAll(const std::string& error) {
    for (auto& [easy, transfer] : transfers) {
        curl_multi_remove_handle(multi, easy);
        transfer->request->error = error;
        transfer->request->ok = false;
        transfer->request->Complete();
    }
    transfers.clear();
}
