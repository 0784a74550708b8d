// What an editor would want to hear about where the records land: a kind that
// finds no section, more than one, or one only by containing its word; records
// a single-article section never reaches; lists fuller than their frame; titles
// longer than a list's room. Each warning names the manifest's line.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "tools/vesk-pack/issue_layout.h"
#include "tools/vesk-pack/manifest.h"

namespace vesk::pack {

// `articles` are the manifest's entries packed (titles taken from SAUCE where left out).
void WarnAboutSections(const Manifest& manifest, std::span<const PackedArticle> articles,
                       const std::function<void(const std::string&)>& warn);

}  // namespace vesk::pack
