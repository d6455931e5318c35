// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velmora::app {

/// The file-name suffix of the image variant for a content scale: "-hd" from 2.8, none from 1.9,
/// "-hdpi" from 1.4, "-sd" from 1.1, and none below 1.1.
std::string imageVariantSuffix(double contentScale);

/// The variant's file name: the suffix goes before the extension ("a/b.png" → "a/b-hd.png").
std::string imageVariantPath(const std::string& path, double contentScale);

} // namespace velmora::app
