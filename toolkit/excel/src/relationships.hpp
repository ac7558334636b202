#pragma once
// The relationships of a package part: which parts it refers to, by id and type.

#include <map>
#include <string>
#include <string_view>

namespace tessivar::excel {

class Package;

// One internal relationship; `target` is the part name it resolves to, without a leading slash.
struct Relationship {
    std::string type;
    std::string target;
};

// The internal relationships of the part `source` ("" for the package itself) by id; none when it has no .rels part.
std::map<std::string, Relationship> read_relationships(const Package& package, std::string_view source);

// Whether the relationship type `type` is the one that ends in "/`kind`" (transitional and strict alike).
bool has_relationship_kind(std::string_view type, std::string_view kind);

// The part name that `target`, as written in the relationships of part `source`, refers to.
std::string resolve_target(std::string_view source, std::string_view target);

}  // namespace tessivar::excel
