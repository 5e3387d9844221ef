#pragma once
// libcurl, opened on the first download rather than at start: it brings some thirty libraries of its own
// (TLS, HTTP/2, Kerberos, LDAP, ...) whose loading was a large part of every start, and most runs download
// nothing. The entries are the few the transfers call.
#include <string>

#include <curl/curl.h>

namespace skraal::engine {

struct CurlLibrary {
    CURLcode (*globalInit)(long flags);
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...);
    CURLcode (*easyPerform)(CURL* curl);
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...);
    const char* (*easyStrerror)(CURLcode code);
    void (*easyCleanup)(CURL* curl);

    // The library, opened and initialised once for the whole run; null when it cannot be, with the
    // reason in `error`.
    static const CurlLibrary* get(std::string& error);
};

}  // namespace skraal::engine
