#pragma once
// The link at the end of a share text: the configured "ShareLink" when there is one, else, with a
// score server configured, the server's page of the day's challenge ("http://host:port/daily/
// YYYY-MM-DD", the UTC date of tNow), else none, so that a share never carries a dead link.

#include <ctime>
#include <string>

std::string ShareLinkAt(std::time_t tNow);
// A share text with its link: strText, a space and the link, or strText alone.
std::string WithShareLink(const std::string& strText, std::time_t tNow);
