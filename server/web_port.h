// The web service and the content host, on one socket: the families' pages, and the content folder's files.
#pragma once

#include <memory>
#include <thread>

#include "server/books.h"

namespace server {

class WebDoor;

class WebPort {
public:
    WebPort(Books& books, const Options& options);
    ~WebPort();

    int port() const { return m_port; }
    std::string url() const;

private:
    std::unique_ptr<WebDoor> m_http;
    int m_port;
    std::thread m_thread;
};

}  // namespace server
