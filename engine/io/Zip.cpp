/*
 * Reads and writes zip archives held in memory through libzip. Both read calls open the caller's
 * bytes as a source, pick an entry index and leave the checks and the reading to readIndex. Create
 * runs the other way: it adds entries to an empty archive, closes it so that libzip writes it out,
 * then copies the bytes from the source it kept. Guards release the libzip handles when a step
 * throws, and failures found here leave through one function as ZipError.
 */
#include "engine/io/Zip.h"

#include "engine/io/ZipError.h"

#include <memory>
#include <string>
#include <zip.h>

namespace engine {

namespace {

struct ErrorGuard {
    zip_error_t error;
    ErrorGuard() { zip_error_init(&error); }
    ~ErrorGuard() { zip_error_fini(&error); }
    ErrorGuard(const ErrorGuard&) = delete;
    ErrorGuard& operator=(const ErrorGuard&) = delete;
};

// Discarding drops the archive without writing changes, which suits both a finished read and a
// Create that failed halfway.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// A null reason leaves out the second colon and the text after it. The message is copied into the
// exception before unwinding, so a reason that lives inside an ErrorGuard may be passed.
[[noreturn]] void fail(std::string_view what, const char* reason) {
    throw ZipError("zip: " + std::string(what) + (reason ? std::string(": ") + reason : std::string()));
}

Archive openArchive(std::span<const std::uint8_t> bytes, int flags, Source& source) {
    ErrorGuard guard;
    // The 0 tells libzip not to take ownership of the memory. It reads the caller's bytes in
    // place, so they must outlive the archive.
    source.reset(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &guard.error));
    if (!source) {
        fail("cannot use the buffer", zip_error_strerror(&guard.error));
    }
    // On failure libzip leaves the source with the caller, and the Source guard frees it. On
    // success the archive takes that reference, hence the extra one added below.
    Archive archive(zip_open_from_source(source.get(), flags, &guard.error));
    if (!archive) {
        fail("not a readable archive", zip_error_strerror(&guard.error));
    }
    // The archive owns the source now; keep our reference for reading the written bytes back.
    zip_source_keep(source.get());
    return archive;
}

void readExactly(zip_file_t* entry, std::vector<std::uint8_t>& buffer) {
    std::size_t filled = 0;
    // One read may return fewer bytes than asked for, so filled adds them up. An empty buffer
    // skips the loop but still goes through the end check below.
    while (filled < buffer.size()) {
        const zip_int64_t got = zip_fread(entry, buffer.data() + filled, buffer.size() - filled);
        if (got < 0) {
            fail("cannot read the entry", zip_file_strerror(entry));
        }
        if (got == 0) {
            fail("the entry is shorter than its declared size", nullptr);
        }
        filled += static_cast<std::size_t>(got);
    }
    // Reading to the end also makes the reader check the entry's checksum.
    std::uint8_t extra = 0;
    const zip_int64_t more = zip_fread(entry, &extra, 1);
    if (more < 0) {
        fail("cannot read the entry", zip_file_strerror(entry));
    }
    if (more > 0) {
        fail("the entry is longer than its declared size", nullptr);
    }
}

// Used once zip_close has written the archive into the source. The size is not asked for: the
// result grows by up to 64 KiB a pass until a read returns 0.
std::vector<std::uint8_t> readSource(zip_source_t* source) {
    if (zip_source_open(source) != 0) {
        fail("cannot read the written archive", zip_error_strerror(zip_source_error(source)));
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const zip_int64_t got = zip_source_read(source, chunk, sizeof chunk);
        if (got < 0) {
            zip_source_close(source);
            fail("cannot read the written archive", zip_error_strerror(zip_source_error(source)));
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    zip_source_close(source);
    return bytes;
}
} // namespace

namespace {
std::vector<std::uint8_t> readIndex(zip_t* archive, zip_uint64_t index, std::string_view password,
                                    std::size_t maxSize) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip marks in valid which fields it could fill in, so a size without its flag must not be
    // used.
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        fail("cannot read the entry's size", zip_strerror(archive));
    }
    // Opening an entry of a method the library lacks leaks inside the library: refuse it first.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && !zip_encryption_method_supported(stat.encryption_method, 0)) {
        fail("the entry's encryption method is not supported", nullptr);
    }
    if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 && !zip_compression_method_supported(stat.comp_method, 0)) {
        fail("the entry's compression method is not supported", nullptr);
    }
    // Has to stay ahead of the vector below, which is sized from stat.size. An entry of exactly
    // maxSize passes.
    if (stat.size > maxSize) {
        fail("the entry is larger than allowed (" + std::to_string(stat.size) + " > " + std::to_string(maxSize) +
                 " bytes)",
             nullptr);
    }
    // The view need not end in a zero byte, but libzip takes a C string, so the password is
    // copied. An empty one becomes a null pointer, meaning no password.
    const std::string secret(password);
    const Entry entry(zip_fopen_index_encrypted(archive, index, 0, secret.empty() ? nullptr : secret.c_str()));
    if (!entry) {
        fail("cannot open the entry", zip_strerror(archive));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    readExactly(entry.get(), bytes);
    return bytes;
}
} // namespace

std::vector<std::uint8_t> Zip::ReadFirstEntry(std::span<const std::uint8_t> archiveBytes, std::string_view password,
                                              std::size_t maxSize) {
    // Declared before the archive so that it is destroyed after it: the archive lets go of its
    // reference first, then this one frees the source.
    Source source;
    const Archive archive = openArchive(archiveBytes, ZIP_RDONLY | ZIP_CHECKCONS, source);
    if (zip_get_num_entries(archive.get(), 0) < 1) {
        fail("the archive has no entry", nullptr);
    }
    return readIndex(archive.get(), 0, password, maxSize);
}

std::optional<std::vector<std::uint8_t>> Zip::ReadEntry(std::span<const std::uint8_t> archiveBytes,
                                                        std::string_view entryName, std::string_view password,
                                                        std::size_t maxSize) {
    Source source;
    const Archive archive = openArchive(archiveBytes, ZIP_RDONLY | ZIP_CHECKCONS, source);
    const std::string name(entryName);
    // The flag says the name is UTF-8. The match is case-sensitive, and a negative index becomes
    // an empty result, not an error.
    const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        return std::nullopt;
    }
    return readIndex(archive.get(), static_cast<zip_uint64_t>(index), password, maxSize);
}

std::vector<std::uint8_t> Zip::CreateSingleEntry(std::string_view entryName, std::span<const std::uint8_t> data,
                                                 std::string_view password) {
    // Copies the data into an EntryData, so memory holds it twice while the archive is written.
    const std::vector<EntryData> entries{{std::string(entryName), {data.begin(), data.end()}}};
    return Create(entries, password);
}

std::vector<std::uint8_t> Zip::Create(std::span<const EntryData> entries, std::string_view password) {
    Source target;
    // ZIP_TRUNCATE ignores any existing content, so the empty span serves as the start of a new
    // archive.
    Archive archive = openArchive({}, ZIP_TRUNCATE, target);
    const std::string secret(password);
    for (const auto& [entryName, data] : entries) {
        ErrorGuard guard;
        // The data is not copied here. libzip reads it during zip_close, so the entries must stay
        // unchanged until then.
        zip_source_t* content = zip_source_buffer_create(data.data(), data.size(), 0, &guard.error);
        if (!content) {
            fail("cannot use the entry's data", zip_error_strerror(&guard.error));
        }
        // Success hands content to the archive; after a failure it is still ours and is freed by
        // hand. Without an overwrite flag, a name that is already present makes the call fail.
        const zip_int64_t index = zip_file_add(archive.get(), entryName.c_str(), content, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(content);
            fail("cannot add the entry", zip_strerror(archive.get()));
        }
        if (!secret.empty() && zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                                       secret.c_str()) != 0) {
            fail("cannot encrypt the entry", zip_strerror(archive.get()));
        }
    }
    // A successful close frees the archive, so the guard must release its pointer afterwards or it
    // would discard it a second time. After a failed close the archive still exists and the guard
    // discards it.
    if (zip_close(archive.get()) != 0) {
        fail("cannot write the archive", zip_strerror(archive.get()));
    }
    (void)archive.release();
    return readSource(target.get());
}

} // namespace engine
