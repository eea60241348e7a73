#pragma once
// The text-printing library as a report sees it: records every call and answers as a test
// tells it to. TEXPRIN itself does not exist here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/report/report_procedure.h"

namespace qv::framework::testing {

class RecordingTextPrinter final : public TextModePrinter {
  public:
    int refuse = 0;      // INICJUJRAPORTTXT's answer
    int viewAnswer = 1;  // VIEWRAPORTTXT's answer
    std::vector<std::string> calls;

    int INICJUJRAPORTTXT() override {
        calls.push_back("INICJUJ");
        return refuse;
    }
    // A flag left out is not written: "ANALIZUJ POZYCJE 100 180 0" passed only the first.
    void ANALIZUJRAPORTTXT(const report::BandRef& band, int width, std::int32_t height,
                           std::optional<std::uint8_t> first, std::optional<std::uint8_t> second,
                           std::optional<std::uint8_t> third,
                           std::optional<std::uint8_t> fourth) override {
        calls.push_back("ANALIZUJ " + band.name() + " " + std::to_string(width) + " " +
                        std::to_string(height) + " " + flag(first) + flag(second) + flag(third) +
                        flag(fourth));
    }
    static std::string flag(std::optional<std::uint8_t> value) {
        return value ? std::to_string(*value) : std::string();
    }
    void LINIARAPORTUTXT() override { calls.push_back("LINIA"); }
    int VIEWRAPORTTXT(int& mode) override {
        calls.push_back("VIEW " + std::to_string(mode));
        return viewAnswer;
    }
    void DRUKUJRAPORTTXT(std::string_view subject, int mode, std::string_view address) override {
        calls.push_back("DRUKUJ " + std::string(subject) + " " + std::to_string(mode) + " " +
                        std::string(address));
    }
};

}  // namespace qv::framework::testing
