/*
 * Checks ReadCatalogueFile against real files in a temporary directory. A written catalogue reads
 * back; a missing path and a directory are both reported in section "file"; a file one byte over
 * kMaxFileBytes is refused by its size.
 */
#include "catalogue/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "catalogue/tests/catalogue_bytes.h"

using namespace Catalogue;
using namespace CatalogueTest;

TEST(FileBytes, ReadsFromDiskAndRefusesWhatIsNotAFile) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "catalogue_file_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "database.dat").string();
    {
        std::ofstream out(path, std::ios::binary);
        // The stream is closed at the end of the block, so the bytes are on disk before the read.
        out << Encode({Game("星际争霸 II", 5200)});
    }
    auto file = ReadCatalogueFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Field(0, 0), TextField("星际争霸 II"));

    FileProblem problem;
    EXPECT_FALSE(ReadCatalogueFile((dir / "missing.dat").string(), &problem));
    EXPECT_EQ(problem.section, "file");
    EXPECT_FALSE(ReadCatalogueFile(dir.string(), &problem));  // a directory
    EXPECT_EQ(problem.section, "file");

    const auto huge = (dir / "huge.dat").string();
    { std::ofstream(huge, std::ios::binary) << Encode({Game("x", 1)}); }
    // resize_file pads with zero bytes, which would also fail parsing, so the "larger than" text
    // shows that the size check is what refused it.
    std::filesystem::resize_file(huge, kMaxFileBytes + 1);
    EXPECT_FALSE(ReadCatalogueFile(huge, &problem));
    EXPECT_NE(problem.what.find("larger than"), std::string::npos) << problem.what;
    std::filesystem::remove_all(dir);
}
