#pragma once
// The per-device review-mark query: the one "markUrl" pattern takes the channel id and the
// device's unique identifier (both percent-encoded); an answer {"ip", "mark"} with "mark" true
// raises the review mark, which nothing lowers. The pass callback runs once the pass has ended,
// whatever the result. Log lines show the device identifier masked. Process-wide singleton; main
// thread.

#include "startup/NoltBaseDownloader.h"

#include <string>

namespace nolt {

class NoltSpecialMarker final : public NoltBaseDownloader {
public:
    static NoltSpecialMarker& Singleton();

    [[nodiscard]] std::string getDownloadUrl() override;
    void Download() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;

    [[nodiscard]] const char* className() const override { return "NoltSpecialMarker"; }

    // The text of the device identifier as log lines show it: all but its last four characters
    // hidden, and all of it when it is that short.
    [[nodiscard]] static std::string MaskedIdentifier(std::string_view identifier);

    // The caller's address as the mark server saw it.
    std::string ip;
    bool Marked = false;
    // The last answer's text.
    std::string Content;

private:
    void readAnswer(const std::string& shownPath);
};

} // namespace nolt
