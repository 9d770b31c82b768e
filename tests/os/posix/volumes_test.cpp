/*
 * Checks the parsing of a mount table, the choice of real file systems, the volume that holds a
 * path and the caption of a volume; one test reads the running machine's mounts and one uses a
 * temporary folder.
 */
#include "os/posix/volumes.h"
#include "support/temporary_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavilune {
namespace {

using testing::TemporaryDirectory;

TEST(Volumes, ParsesTheMountTableWithItsEscapes) {
    // Octal escapes in a field decode as the checks show: 040 to a space, 011 to a tab, 134 to a
    // backslash; the empty line and the one-field line give no entry, leaving three.
    const auto mounts = parse_mounts(
        "/dev/sda2 / ext4 rw,relatime 0 0\n"
        "/dev/sdb1 /media/ann/My\\040Stick vfat rw 0 0\n"
        "\n"
        "broken-line\n"
        "server:/export /mnt/tab\\011and\\134slash nfs4 rw 0 0\n");
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].device, "/dev/sda2");
    EXPECT_EQ(mounts[0].mount_point, "/");
    EXPECT_EQ(mounts[0].type, "ext4");
    EXPECT_EQ(mounts[1].mount_point, "/media/ann/My Stick");
    EXPECT_EQ(mounts[2].mount_point, "/mnt/tab\tand\\slash");
    EXPECT_EQ(mounts[2].type, "nfs4");
}

TEST(Volumes, KeepsRootFirstThenRealFileSystemsByMountPoint) {
    const auto mounts = parse_mounts(
        "proc /proc proc rw 0 0\n"
        "sysfs /sys sysfs rw 0 0\n"
        "devtmpfs /dev devtmpfs rw 0 0\n"
        "/dev/sdc1 /srv/data xfs rw 0 0\n"
        "overlay / overlay rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
        "/dev/sda1 /boot/efi vfat rw 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
        "nas:/share /mnt/nas nfs rw 0 0\n"
        "//pc/music /mnt/music cifs rw 0 0\n"
        "/dev/sdd1 /srv/data ext4 rw 0 0\n");
    // Pseudo file systems such as proc, sysfs, devtmpfs, tmpfs, cgroup2 and squashfs are dropped
    // while disk and network mounts stay; root comes first and the rest follow by mount point.
    const auto real = real_file_systems(mounts);
    std::vector<std::string> points;
    for (const auto& mount : real) points.push_back(mount.mount_point);
    EXPECT_EQ(points, (std::vector<std::string>{"/", "/boot/efi", "/mnt/music", "/mnt/nas", "/srv/data"}));
    // The later mount on /srv/data hides the earlier one.
    EXPECT_EQ(real.back().device, "/dev/sdd1");
}

TEST(Volumes, MachineListStartsWithTheRoot) {
    // Reads the real machine's table, so only what holds on any machine is checked.
    const auto volumes = mounted_volumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().mount_point, "/");
    EXPECT_TRUE(volume_readable(volumes.front()));
}

TEST(Volumes, TheLongestMountPointHoldsAPath) {
    // A mount point holds a path only at a component boundary: "/homework" falls to root rather
    // than "/home", and "/home/ann/sticker" to "/home"; with no mount point above the path the
    // answer is empty.
    const std::vector<Volume> volumes{{"/", ""}, {"/home", "HOME"}, {"/home/ann/stick", ""}, {"/media", ""}};
    EXPECT_EQ(volume_holding(volumes, "/"), 0u);
    EXPECT_EQ(volume_holding(volumes, "/usr/share"), 0u);
    EXPECT_EQ(volume_holding(volumes, "/home"), 1u);
    EXPECT_EQ(volume_holding(volumes, "/home/ann"), 1u);
    EXPECT_EQ(volume_holding(volumes, "/homework"), 0u);
    EXPECT_EQ(volume_holding(volumes, "/home/ann/stick/photos"), 2u);
    EXPECT_EQ(volume_holding(volumes, "/home/ann/sticker"), 1u);
    EXPECT_EQ(volume_holding({{"/media", ""}}, "/usr"), std::nullopt);
}

TEST(Volumes, CaptionShowsTheLabelWhereThereIsOne) {
    EXPECT_EQ(volume_caption({"/", ""}), "/");
    EXPECT_EQ(volume_caption({"/media/stick", "MY STICK"}), "/media/stick [MY STICK]");
}

TEST(Volumes, AMissingMountPointIsNotReadable) {
    TemporaryDirectory folder;
    // An existing folder is readable; a path below it that does not exist is not.
    EXPECT_TRUE(volume_readable({folder.path().string(), ""}));
    EXPECT_FALSE(volume_readable({folder.path().string() + "/gone", ""}));
}

}  // namespace
}  // namespace tavilune
