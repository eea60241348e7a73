#include "framework/report/texprin_printer.h"

#include "platform/siblings/texprin.h"

namespace qv::framework {

namespace {

class TexprinPrinter final : public TextModePrinter {
  public:
    int INICJUJRAPORTTXT() override { return siblings::INICJUJRAPORTTXT(); }
    void ANALIZUJRAPORTTXT(std::string_view band, int width, std::int32_t height,
                           std::optional<std::uint8_t> first,
                           std::optional<std::uint8_t> second) override {
        siblings::ANALIZUJRAPORTTXT(band, width, height, first, second);
    }
    void LINIARAPORTUTXT() override { siblings::LINIARAPORTUTXT(); }
    int VIEWRAPORTTXT(int& mode) override {
        std::int32_t held = mode;
        const std::int32_t answer = siblings::VIEWRAPORTTXT(held);
        mode = held;
        return answer;
    }
    void DRUKUJRAPORTTXT(std::string_view subject, int mode, std::string_view address) override {
        siblings::DRUKUJRAPORTTXT(subject, mode, address);
    }
};

}  // namespace

TextModePrinter& texprinPrinter() {
    static TexprinPrinter printer;
    return printer;
}

}  // namespace qv::framework
