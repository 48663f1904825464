#pragma once
// The publisher's web addresses: its site with the product and command-list
// pages, and its community's home page. Both hosts are named here only.
// Pages shown inside the program and the one handed to the browser are all
// fetched over https.

#include <string>

namespace bv::ui::publisher {

constexpr char16_t kSiteHost[] = u"www.brelvox.example";
constexpr char16_t kCommunityHost[] = u"club.brelvox.example";

inline std::u16string SiteAddress() { return std::u16string(u"https://") + kSiteHost; }
inline std::u16string ProductPage() { return SiteAddress() + u"/software/brelvox.htm"; }
inline std::u16string CommandListPage() { return SiteAddress() + u"/soft/tarnwick/"; }
inline std::u16string HomePage() { return std::u16string(u"https://") + kCommunityHost; }

}  // namespace bv::ui::publisher
