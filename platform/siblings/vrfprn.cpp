#include "platform/siblings/vrfprn.h"

#include <atomic>
#include <string>

#include "platform/siblings/call_log.h"

namespace qv::siblings {

namespace {

constexpr std::int32_t kNotPrinted = 0;

std::atomic<std::int32_t>& invoiceAnswer() {
    static std::atomic<std::int32_t> answer{kNotPrinted};
    return answer;
}

std::atomic<std::int32_t>& billAnswer() {
    static std::atomic<std::int32_t> answer{kNotPrinted};
    return answer;
}

void record(const char* entry, std::int32_t zero, std::int32_t documentId) {
    recordSiblingCall({.library = "VRFPRN",
                       .entry = entry,
                       .arguments = {std::to_string(zero), std::to_string(documentId)}});
}

}  // namespace

std::int32_t XPRINTFISCALINVOICE(std::int32_t zero, std::int32_t documentId) {
    record("XPRINTFISCALINVOICE", zero, documentId);
    return invoiceAnswer().load();
}

std::int32_t XPRINTFISCALBILL(std::int32_t zero, std::int32_t documentId) {
    record("XPRINTFISCALBILL", zero, documentId);
    return billAnswer().load();
}

void setFiscalInvoiceAnswer(std::int32_t answer) {
    invoiceAnswer().store(answer);
}

void setFiscalBillAnswer(std::int32_t answer) {
    billAnswer().store(answer);
}

void clearFiscalAnswers() {
    invoiceAnswer().store(kNotPrinted);
    billAnswer().store(kNotPrinted);
}

}  // namespace qv::siblings
