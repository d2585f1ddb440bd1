// libcurl, loaded by the first Internet session rather than with the
// program: what it brings along (two TLS stacks, Kerberos, LDAP, SSH, RTMP)
// came to some 3 MB resident at start, long before any transfer.
#pragma once

#include <curl/curl.h>

namespace http {
namespace detail {

struct CurlLibrary {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  // Variadic as curl's own: each call passes the option's value as it is.
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_pause) easy_pause;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_free) free;
};

// Loads the library and runs its global set-up once; nullptr (traced once)
// when it or one of its functions cannot be found.
const CurlLibrary* loadCurl();

// The library once loadCurl() has given it; only code reached through a
// session opened with it calls this.
const CurlLibrary& curl();

}  // namespace detail
}  // namespace http
