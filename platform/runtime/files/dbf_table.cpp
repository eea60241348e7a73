#include "platform/runtime/files/dbf_table.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace qv::files {
namespace {

void putLittleEndian(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void checkField(const DbfField& field) {
    const bool typeKnown =
        field.type == 'C' || field.type == 'N' || field.type == 'D' || field.type == 'L';
    if (field.name.empty() || field.name.size() > 10 || !typeKnown) {
        throw std::invalid_argument("DBF field " + field.name + ": bad name or type");
    }
    const bool widthFits = field.type == 'D'   ? field.width == 8
                           : field.type == 'L' ? field.width == 1
                           : field.type == 'N' ? field.width >= 1 && field.width <= 20
                                               : field.width >= 1 && field.width <= 254;
    if (!widthFits || field.decimals < 0 ||
        (field.decimals > 0 && field.decimals + 2 > field.width)) {
        throw std::invalid_argument("DBF field " + field.name + ": bad width");
    }
}

}  // namespace

DbfLayout::DbfLayout(std::vector<DbfField> fields) : fields_(std::move(fields)) {
    for (const DbfField& field : fields_) {
        checkField(field);
        byName_.emplace(field.name, offsets_.size());
        offsets_.push_back(recordLength_);
        recordLength_ += field.width;
    }
}

std::size_t DbfLayout::indexOf(std::string_view name) const {
    if (auto it = byName_.find(std::string(name)); it != byName_.end()) {
        return it->second;
    }
    throw std::out_of_range("DBF field not in the table: " + std::string(name));
}

std::string dbfHeader(const DbfLayout& layout, std::uint32_t count, DayNumber updated,
                      std::uint8_t codePage) {
    std::string out(static_cast<std::size_t>(layout.headerLength()), '\0');
    out[0] = 0x03;
    const auto date = toCivilDate(updated).value_or(CivilDate{1900, 1, 1});
    out[1] = static_cast<char>(date.year - 1900);
    out[2] = static_cast<char>(date.month);
    out[3] = static_cast<char>(date.day);
    putLittleEndian(out, 4, count, 4);
    putLittleEndian(out, 8, static_cast<std::uint32_t>(layout.headerLength()), 2);
    putLittleEndian(out, 10, static_cast<std::uint32_t>(layout.recordLength()), 2);
    out[29] = static_cast<char>(codePage);
    for (std::size_t i = 0; i < layout.fields().size(); ++i) {
        const DbfField& field = layout.fields()[i];
        const std::size_t at = 32 + 32 * i;
        out.replace(at, field.name.size(), field.name);
        out[at + 11] = field.type;
        putLittleEndian(out, at + 12, static_cast<std::uint32_t>(layout.offsetOf(i)), 4);
        out[at + 16] = static_cast<char>(field.width);
        out[at + 17] = static_cast<char>(field.decimals);
    }
    out.back() = 0x0D;
    return out;
}

DbfNumberTooWide::DbfNumberTooWide(std::string field, std::string number, int width)
    : FileError("DBF number " + number + " does not fit in " +
                (field.empty() ? std::string() : "field " + field + " of ") +
                std::to_string(width) + " places"),
      field_(std::move(field)),
      number_(std::move(number)),
      width_(width) {}

std::string dbfNumber(const Decimal& value, int width, int decimals) {
    std::string text = value.rounded(decimals).toPlainString();
    const auto point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole == "-0" || whole.empty()) {
        whole = value.sign() < 0 && !value.rounded(decimals).isZero() ? "-0" : "0";
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    std::string out = decimals > 0 ? whole + "." + fraction : whole;
    if (out.size() > static_cast<std::size_t>(width)) {
        throw DbfNumberTooWide("", out, width);
    }
    return std::string(static_cast<std::size_t>(width) - out.size(), ' ') + out;
}

DbfRecord::DbfRecord(const DbfLayout& layout) : layout_(&layout) {
    clear();
}

void DbfRecord::clear() {
    bytes_.assign(static_cast<std::size_t>(layout_->recordLength()), ' ');
    const auto& fields = layout_->fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].type == 'N') {
            put(i, dbfNumber(Decimal(), fields[i].width, fields[i].decimals));
        } else if (fields[i].type == 'L') {
            put(i, "F");
        }
    }
}

std::size_t DbfRecord::checked(std::string_view field, char type) const {
    const std::size_t index = layout_->indexOf(field);
    if (layout_->fields()[index].type != type) {
        throw std::invalid_argument("DBF field " + std::string(field) + " is not of type " +
                                    std::string(1, type));
    }
    return index;
}

void DbfRecord::put(std::size_t index, std::string_view text) {
    const int width = layout_->fields()[index].width;
    std::string cell(text.substr(0, static_cast<std::size_t>(width)));
    cell.resize(static_cast<std::size_t>(width), ' ');
    bytes_.replace(static_cast<std::size_t>(layout_->offsetOf(index)), cell.size(), cell);
}

void DbfRecord::setText(std::string_view field, std::string_view bytes) {
    put(checked(field, 'C'), bytes);
}

void DbfRecord::setNumber(std::string_view field, const Decimal& value) {
    const std::size_t index = checked(field, 'N');
    const DbfField& f = layout_->fields()[index];
    try {
        put(index, dbfNumber(value, f.width, f.decimals));
    } catch (const DbfNumberTooWide& e) {
        throw DbfNumberTooWide(f.name, e.number(), e.width());
    }
}

void DbfRecord::setDate(std::string_view field, DayNumber day) {
    const std::size_t index = checked(field, 'D');
    const auto date = day == 0 ? std::nullopt : toCivilDate(day);
    if (!date) {
        put(index, "");
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date->year, date->month, date->day);
    put(index, text);
}

void DbfRecord::setLogical(std::string_view field, bool value) {
    put(checked(field, 'L'), value ? "T" : "F");
}

DbfWriter::DbfWriter(const std::filesystem::path& path, const DbfLayout& layout, DayNumber updated,
                     std::uint8_t codePage)
    : path_(path), layout_(&layout), updated_(updated), codePage_(codePage) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    check("create");
    const std::string header = dbfHeader(layout, 0, updated, codePage);
    out_.write(header.data(), static_cast<std::streamsize>(header.size()));
    check("write");
}

void DbfWriter::check(const char* what) {
    if (!out_) {
        const std::string reason = std::strerror(errno);
        throw FileError(std::string("Cannot ") + what + " " + path_.string() + ": " + reason,
                        reason);
    }
}

void DbfWriter::append(const DbfRecord& record) {
    out_.write(record.bytes().data(), static_cast<std::streamsize>(record.bytes().size()));
    check("write");
    ++count_;
}

void DbfWriter::finish() {
    out_.put(0x1A);
    const std::string header = dbfHeader(*layout_, count_, updated_, codePage_);
    out_.seekp(0);
    out_.write(header.data(), 12);
    out_.flush();
    check("write");
    out_.close();
    check("close");
}

}  // namespace qv::files
