#pragma once

namespace host {
namespace page {

// host/report/page.css and page.js, built in (PageAssets.cpp is generated from them).
extern const char* const kPageCss;
extern const char* const kPageJs;

} // namespace page
} // namespace host
