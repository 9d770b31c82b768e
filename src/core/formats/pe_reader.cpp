#include "core/formats/pe_reader.h"

#include "core/formats/best_icon_image.h"
#include "core/formats/byte_view.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace tavilune {
namespace {

// Layout: "MZ" header whose field at 0x3C points at "PE\0\0"; a 20-byte file header (section
// count at +2, optional-header size at +16); the optional header (magic 0x10B for PE32,
// 0x20B for PE32+) ending in data directories, the third of which locates the resources;
// then 40-byte section headers mapping virtual addresses to file offsets.
//
// Resources form a tree three directories deep (type, name, language). A directory is 16
// bytes, ending in its named and ID entry counts, followed by 8-byte entries: a name (top
// bit set: offset of a counted UTF-16 string) or an ID, then an offset with the top bit set
// for a subdirectory, else that of a data entry (RVA and size). Offsets are from the root.
constexpr std::uint32_t rt_icon = 3;
constexpr std::uint32_t rt_group_icon = 14;
constexpr std::uint32_t high_bit = 0x80000000;
constexpr std::uint64_t resource_directory_index = 2;

struct Section {
    std::uint32_t virtual_address;
    std::uint32_t raw_size;
    std::uint32_t raw_offset;
};

struct ResourceEntry {
    std::uint32_t name;  // an ID, or a string offset with the high bit set
    std::uint32_t target;
};

class PeResources {
public:
    static std::optional<PeResources> open(ByteView file);

    std::optional<std::vector<ResourceEntry>> directory(std::uint32_t offset) const;
    std::optional<ByteView> data_of(const ResourceEntry& entry) const;

private:
    PeResources(ByteView file, std::vector<Section> sections, std::uint64_t root)
        : file_(file), sections_(std::move(sections)), root_(root) {}

    std::optional<std::uint64_t> file_offset(std::uint32_t rva) const;

    ByteView file_;
    std::vector<Section> sections_;
    std::uint64_t root_;
};

std::optional<PeResources> PeResources::open(ByteView file) {
    if (!is_portable_executable(file)) return std::nullopt;
    const std::uint64_t header_at = *file.u32(0x3C) + 4ull;
    const auto section_count = file.u16(header_at + 2);
    const auto optional_size = file.u16(header_at + 16);
    const std::uint64_t optional_at = header_at + 20;
    const auto magic = file.u16(optional_at);
    if (!section_count || !optional_size || !magic) return std::nullopt;
    std::uint64_t count_at = 0;
    if (*magic == 0x10B)
        count_at = 92;
    else if (*magic == 0x20B)
        count_at = 108;
    else
        return std::nullopt;
    const auto directory_count = file.u32(optional_at + count_at);
    const std::uint64_t resource_at = count_at + 4 + resource_directory_index * 8;
    if (!directory_count || *directory_count <= resource_directory_index || resource_at + 8 > *optional_size)
        return std::nullopt;
    const auto resource_rva = file.u32(optional_at + resource_at);
    if (!resource_rva || *resource_rva == 0) return std::nullopt;

    std::vector<Section> sections;
    const std::uint64_t sections_at = optional_at + *optional_size;
    for (std::uint64_t i = 0; i < *section_count; ++i) {
        const std::uint64_t at = sections_at + i * 40;
        const auto address = file.u32(at + 12);
        const auto raw_size = file.u32(at + 16);
        const auto raw_offset = file.u32(at + 20);
        if (!address || !raw_size || !raw_offset) return std::nullopt;
        sections.push_back({*address, *raw_size, *raw_offset});
    }
    PeResources resources(file, std::move(sections), 0);
    const auto root = resources.file_offset(*resource_rva);
    if (!root) return std::nullopt;
    resources.root_ = *root;
    return resources;
}

std::optional<std::uint64_t> PeResources::file_offset(std::uint32_t rva) const {
    for (const Section& section : sections_)
        if (rva >= section.virtual_address && rva - section.virtual_address < section.raw_size)
            return static_cast<std::uint64_t>(section.raw_offset) + (rva - section.virtual_address);
    return std::nullopt;
}

std::optional<std::vector<ResourceEntry>> PeResources::directory(std::uint32_t offset) const {
    const std::uint64_t at = root_ + offset;
    const auto named = file_.u16(at + 12);
    const auto numbered = file_.u16(at + 14);
    if (!named || !numbered) return std::nullopt;
    const std::uint64_t count = static_cast<std::uint64_t>(*named) + *numbered;
    if (!file_.contains(at + 16, count * 8)) return std::nullopt;
    std::vector<ResourceEntry> entries;
    entries.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i)
        entries.push_back({*file_.u32(at + 16 + i * 8), *file_.u32(at + 20 + i * 8)});
    return entries;
}

std::optional<ByteView> PeResources::data_of(const ResourceEntry& entry) const {
    if (entry.target & high_bit) return std::nullopt;
    const std::uint64_t at = root_ + entry.target;
    const auto rva = file_.u32(at);
    const auto size = file_.u32(at + 4);
    if (!rva || !size) return std::nullopt;
    const auto offset = file_offset(*rva);
    if (!offset) return std::nullopt;
    return file_.slice(*offset, *size);
}

std::optional<std::vector<ResourceEntry>> subdirectory(const PeResources& resources, const ResourceEntry& entry) {
    if (!(entry.target & high_bit)) return std::nullopt;
    return resources.directory(entry.target & ~high_bit);
}

// The entries of one resource type; each leads to a name directory.
std::optional<std::vector<ResourceEntry>> resources_of_type(const PeResources& resources, std::uint32_t type) {
    const auto root = resources.directory(0);
    if (!root) return std::nullopt;
    for (const ResourceEntry& entry : *root)
        if (entry.name == type) return subdirectory(resources, entry);
    return std::nullopt;
}

// A resource's data in its first language.
std::optional<ByteView> first_language_data(const PeResources& resources, const ResourceEntry& named) {
    const auto languages = subdirectory(resources, named);
    if (!languages || languages->empty()) return std::nullopt;
    return resources.data_of(languages->front());
}

std::optional<ResourceEntry> chosen_group(const std::vector<ResourceEntry>& groups, int icon_number) {
    if (icon_number >= 0) {
        if (static_cast<std::uint64_t>(icon_number) >= groups.size()) return std::nullopt;
        return groups[static_cast<std::size_t>(icon_number)];
    }
    const std::int64_t id = -static_cast<std::int64_t>(icon_number);
    for (const ResourceEntry& group : groups)
        if (!(group.name & high_bit) && group.name == id) return group;
    return std::nullopt;
}

// GRPICONDIR: reserved, type, count; then 14-byte entries ending in the RT_ICON ID.
std::vector<ByteView> group_images(const PeResources& resources, ByteView group) {
    std::vector<ByteView> images;
    const auto count = group.u16(4);
    const auto icons = resources_of_type(resources, rt_icon);
    if (!count || !icons) return images;
    std::map<std::uint32_t, ResourceEntry> icon_by_id;
    for (const ResourceEntry& icon : *icons)
        if (!(icon.name & high_bit)) icon_by_id.emplace(icon.name, icon);
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(*count, max_images_per_icon); ++i) {
        const auto id = group.u16(6 + i * 14 + 12);
        if (!id) break;
        const auto icon = icon_by_id.find(*id);
        if (icon == icon_by_id.end()) continue;
        if (const auto data = first_language_data(resources, icon->second)) images.push_back(*data);
    }
    return images;
}

}  // namespace

bool is_portable_executable(ByteView file) {
    if (file.u16(0) != std::uint16_t{0x5A4D}) return false;
    const auto pe_at = file.u32(0x3C);
    return pe_at && file.u32(*pe_at) == std::uint32_t{0x00004550};
}

std::vector<ByteView> pe_icon_images(ByteView file, int icon_number) {
    const auto resources = PeResources::open(file);
    if (!resources) return {};
    const auto groups = resources_of_type(*resources, rt_group_icon);
    if (!groups) return {};
    const auto group = chosen_group(*groups, icon_number);
    if (!group) return {};
    const auto group_data = first_language_data(*resources, *group);
    if (!group_data) return {};
    return group_images(*resources, *group_data);
}

IconHandle read_pe_icon(std::span<const std::uint8_t> file, int icon_number, int side) {
    return best_icon_image(pe_icon_images(ByteView(file), icon_number), side);
}

}  // namespace tavilune
