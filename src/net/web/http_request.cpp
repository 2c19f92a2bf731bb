/*
 * Builds GET queries, form posts and photo uploads and sends them through the shared HttpClient.
 * Request() picks the method by kind; of the two PostRequest() overloads, one encodes text fields
 * and the other wraps an image in a multipart body. The response goes to the uploader's handler if
 * there is one, or else to OnResponse(), which logs it under a tag.
 */
#include "net/web/http_request.h"

#include "core/user_info.h"
#include "engine/format.h"
#include "engine/log.h"

namespace {

using engine::HttpRequest;

// The header names it bare; in the body two hyphens go before it. The delimiter must not occur
// inside the image, or the form would be cut there.
constexpr const char* kBoundary = "qowiekjahfdkjashdfkjasgf";
constexpr std::string_view kUnescapedMarks = "-./:@\\_";

bool isUnescaped(char letter) {
    return (letter >= '0' && letter <= '9') || (letter >= 'A' && letter <= 'Z') ||
           (letter >= 'a' && letter <= 'z') || kUnescapedMarks.find(letter) != std::string_view::npos;
}

CVMHttpRequest::Handler logAs(const char* tag) {
    // Keeps the pointer and not the text, so the tag must outlive the request, as a literal does.
    return [tag](const engine::HttpResponse& response) { CVMHttpRequest::OnResponse(tag, response); };
}

std::string multipartBody(const std::string& userIdx, const std::string& key, std::string_view image) {
    const std::string delimiter = std::string("\r\n--") + kBoundary;
    const std::string part = delimiter + "\r\nContent-Disposition: form-data; name=";

    // User 42 with the key abc gives the filename 42##abc.
    std::string body = part + "\"userfile\"; filename=\"" + userIdx + "##" + key + "\"\r\n";
    body += "Content-Type: application/octet-stream\r\n\r\n";
    // Appended by length, so zero bytes in the image survive.
    body += image;
    body += part + "\"useridx\"\r\n\r\n" + userIdx;
    body += part + "\"useruid\"\r\n\r\n" + key;
    return body + delimiter + "--\r\n";
}

}  // namespace

CVMHttpRequest* CVMHttpRequest::sharedInstance() {
    static CVMHttpRequest instance;
    return &instance;
}

void CVMHttpRequest::Request(const std::string& url, int kind, const net::TextMap& fields) {
    // Another kind sends nothing.
    if (kind == kPost) PostRequest(url, fields);
    if (kind == kGet) GetRequest(url, fields);
}

void CVMHttpRequest::GetRequest(const std::string& url, const net::TextMap& fields) {
    HttpRequest request{.url = fields.empty() ? url : url + "?"};
    // Fields a=1 and b=2 end the address with ?a=1&b=2&, in key order.
    for (const auto& [key, value] : fields) request.url += key + "=" + value + "&";
    engine::HttpClient::instance().send(std::move(request), logAs("Request(GET)"));
}

void CVMHttpRequest::PostRequest(const std::string& url, const net::TextMap& fields) {
    HttpRequest request{.url = url, .method = HttpRequest::Method::Post};
    // The key goes out as it is, while a value of "x y" becomes x%20y.
    for (const auto& [key, value] : fields) request.body += key + "=" + qURLencode(value) + "&";
    engine::HttpClient::instance().send(std::move(request), logAs("Request(POST)"));
}

void CVMHttpRequest::PostRequest(const std::string& url, const std::string& key, std::string_view image,
                                 Handler handler) {
    HttpRequest request{
        .url = url,
        .method = HttpRequest::Method::Post,
        .body = multipartBody(std::to_string(CUserInfo::sharedInstance()->m_UserIdx.get()), key, image),
        .headers = {std::string("Content-Type: multipart/form-data; boundary=") + kBoundary}};
    engine::HttpClient::instance().send(std::move(request),
                                        handler ? handler : logAs("REQUEST_IMAGE_UPLOAD"));
}

void CVMHttpRequest::OnResponse(const std::string& tag, const engine::HttpResponse& response) {
    if (!tag.empty()) engine::logInfo("CVMHttpRequest::OnResponse() / %s completed", tag.c_str());
    if (response.succeeded()) return;
    const std::string reason =
        response.error.empty() ? engine::format("HTTP %d", response.status) : response.error;
    engine::logWarning("CVMHttpRequest::OnResponse() / failed / message : %s", reason.c_str());
}

std::string CVMHttpRequest::qURLencode(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        if (isUnescaped(letter)) {
            encoded += letter;
        } else {
            // The cast keeps a byte such as E9 from being widened as a negative char and printed
            // as FFFFFFE9.
            encoded += engine::format("%%%02X", static_cast<unsigned char>(letter));
        }
    }
    return encoded;
}
