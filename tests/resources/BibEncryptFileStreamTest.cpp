// test-labels: threads
#include "resources/BibEncryptFileStream.h"

#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "engine/io/NotImplementedError.h"
#include "engine/io/NotSupportedError.h"
#include "resources/EncryptFileWriter.h"
#include "resources/EncryptStreamError.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <numeric>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds one container file with two encoded payloads and the offset at which each begins, so that
// several streams can be opened on the same file.
class BibEncryptFileStreamTest : public nolt::test::FreshWorld {
protected:
    // Two streams back to back behind a junk head, as in the container.
    void SetUp() override {
        FreshWorld::SetUp();
        first.resize(5000);
        second.resize(7000);
        // The byte values wrap around after 255. Starting one run at 0 and the other at 100 makes
        // them differ at equal positions, so bytes taken from the wrong payload show up in a
        // comparison.
        std::iota(first.begin(), first.end(), std::uint8_t{0});
        std::iota(second.begin(), second.end(), std::uint8_t{100});
        Bytes file(64, 0x11);
        firstOffset = file.size();
        // A fixed key of 11 bytes makes the header length known: one length byte and the key, 12
        // in all. The payload then begins at 64 + 12 = 76.
        const auto a = nolt::EncryptFileWriter::Encode(first, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        file.insert(file.end(), a.begin(), a.end());
        secondOffset = file.size();
        const auto b = nolt::EncryptFileWriter::Encode(second);
        file.insert(file.end(), b.begin(), b.end());
        container = (dataFolder() / "container.bytes").string();
        engine::File::WriteAllBytes(container, file);
    }

    Bytes first, second;
    std::uint64_t firstOffset = 0, secondOffset = 0;
    std::string container;
};

// Both streams use one file handle, so a read has to go by its own stream's position and not by
// where the other one left the handle.
TEST_F(BibEncryptFileStreamTest, InterleavedStreamsEachReadTheirOwnBundle) {
    nolt::BibEncryptFileStream a(container, firstOffset);
    nolt::BibEncryptFileStream b(container, secondOffset);
    EXPECT_EQ(nolt::BibEncryptFileStream::OpenHandleCount(), 1u) << "one shared handle per file";
    EXPECT_EQ(a.innerOffset(), static_cast<std::int64_t>(firstOffset + 12));
    Bytes gotA(first.size()), gotB(second.size());
    std::size_t doneA = 0, doneB = 0;
    while (doneA < gotA.size() || doneB < gotB.size()) {
        // The count is capped at what is left, since the stream does not know where its payload
        // ends and the buffer has no room for more. For 5000 bytes that means 15 reads of 333 and
        // one of 5; after that this stream is asked for 0 bytes until the other is done.
        doneA += a.Read(gotA, doneA, std::min<std::size_t>(333, gotA.size() - doneA));
        doneB += b.Read(gotB, doneB, std::min<std::size_t>(333, gotB.size() - doneB));
    }
    EXPECT_EQ(gotA, first);
    EXPECT_EQ(gotB, second);
}

TEST_F(BibEncryptFileStreamTest, SeeksAreOwnPositionsAndTheEndIsUnknown) {
    nolt::BibEncryptFileStream stream(container, secondOffset);
    Bytes buffer(10);
    EXPECT_EQ(stream.Seek(4000, engine::SeekOrigin::Begin), 4000);
    EXPECT_EQ(stream.Seek(-1000, engine::SeekOrigin::Current), 3000);
    ASSERT_EQ(stream.Read(buffer, 0, 10), 10u);
    // Positions count from the start of the payload, not of the container. The first byte here is
    // (100 + 3000) mod 256 = 28.
    EXPECT_EQ(buffer, Bytes(second.begin() + 3000, second.begin() + 3010));
    EXPECT_EQ(stream.Position(), 3010);
    // With no known end there is no length to report, and a seek from the end is refused for the
    // same reason, with a different error type.
    EXPECT_THROW((void)stream.Length(), engine::NotImplementedError);
    EXPECT_THROW(stream.Seek(-10, engine::SeekOrigin::End), engine::NotSupportedError);
    EXPECT_EQ(stream.Position(), 3010) << "a refused seek leaves the position";
    EXPECT_TRUE(stream.CanRead() && stream.CanSeek() && !stream.CanWrite());
}

TEST_F(BibEncryptFileStreamTest, ThreadsReadingOneContainerNeverMixTheirBytes) {
    auto readAll = [](nolt::BibEncryptFileStream& stream, std::size_t size) {
        Bytes all(size);
        std::size_t done = 0;
        while (done < size) {
            const std::size_t n = stream.Read(all, done, std::min<std::size_t>(97, size - done));
            // Leaves the rest of the buffer at zero when the stream ends early, so the comparison
            // fails instead of the loop running forever.
            if (n == 0) {
                break;
            }
            done += n;
        }
        return all;
    };
    // Repeated with newly opened streams, since one round might happen to run without the two
    // threads overlapping.
    for (int round = 0; round < 20; ++round) {
        nolt::BibEncryptFileStream a(container, firstOffset);
        nolt::BibEncryptFileStream b(container, secondOffset);
        Bytes gotA, gotB;
        std::thread reader([&] { gotA = readAll(a, first.size()); });
        gotB = readAll(b, second.size());
        // Must come before the checks: gotA is written by the other thread, and a failing ASSERT
        // returns from the test, which would destroy a thread that is still joinable and end the
        // program.
        reader.join();
        ASSERT_EQ(gotA, first);
        ASSERT_EQ(gotB, second);
    }
}

TEST_F(BibEncryptFileStreamTest, AZeroKeyLengthIsRefused) {
    // Offset 2 points at the 0, which is read as the key length. A missing file gives a different
    // error type from a bad header.
    engine::File::WriteAllBytes(dataFolder() / "zero", Bytes{9, 9, 0, 4, 4});
    EXPECT_THROW(nolt::BibEncryptFileStream((dataFolder() / "zero").string(), 2), nolt::EncryptStreamError);
    EXPECT_THROW(nolt::BibEncryptFileStream((dataFolder() / "none").string(), 0), engine::IoError);
}

} // namespace
