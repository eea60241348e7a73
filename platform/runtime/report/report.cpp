#include "platform/runtime/report/report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/runtime/report/picture_size.h"
#include "platform/runtime/values/picture.h"

namespace qv::report {

namespace {

constexpr std::int32_t kThinLine = 10;  // thousandths of an inch
constexpr std::int32_t kCheckSide = 130;

std::string_view withoutMark(std::string_view name) {
    if (!name.empty() && name.front() == '?') {
        name.remove_prefix(1);
    }
    return name;
}

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Use names and value names compare without case and without a leading '?'.
std::string normalName(std::string_view name) {
    std::string out(withoutMark(name));
    for (char& c : out) {
        c = upperAscii(c);
    }
    return out;
}

std::int32_t roundTo(double v) {
    return static_cast<std::int32_t>(std::lround(v));
}

std::int32_t mmToThou(std::int32_t v) {
    return roundTo(v * 1000.0 / 25.4);
}
std::int32_t thouToMm(std::int32_t v) {
    return roundTo(v * 25.4 / 1000.0);
}

// A value of a unit in thousandths of an inch, and back.
std::int32_t unitToThou(std::int32_t v, Unit unit) {
    switch (unit) {
        case Unit::Millimetres:
            return mmToThou(v);
        case Unit::TenthsOfMillimetre:
            return roundTo(v * 100.0 / 25.4);
        default:
            return v;
    }
}
std::int32_t thouToUnit(std::int32_t v, Unit unit) {
    switch (unit) {
        case Unit::Millimetres:
            return thouToMm(v);
        case Unit::TenthsOfMillimetre:
            return roundTo(v * 0.254);
        default:
            return v;
    }
}

Rect toThou(Rect r, Unit unit) {
    return Rect{unitToThou(r.x, unit), unitToThou(r.y, unit), unitToThou(r.width, unit),
                unitToThou(r.height, unit)};
}

bool isMonospace(const Font& font) {
    std::string face = normalName(font.face);
    return face.find("COURIER") != std::string::npos || face.find("MONO") != std::string::npos;
}

// Average advance of one character, thousandths of an inch: exact for the monospaced faces,
// a fair mean of Polish text for the proportional ones.
double charWidth(const Font& font) {
    const double em = font.points * 1000.0 / 72.0;
    return em * (isMonospace(font) ? 0.6 : (font.bold ? 0.58 : 0.53));
}

std::size_t utf8Length(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A value's text through a picture.
std::string formatValue(const FieldValue& value, const Picture& picture) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return picture.format(std::string_view{});
            } else if constexpr (std::is_same_v<T, std::string>) {
                return picture.format(std::string_view{v});
            } else {
                return picture.format(v);
            }
        },
        value);
}

// Whether two values show alike through any picture: of one kind, and equal to the last
// digit and decimal place (1.5 and 1.50 may show differently).
bool sameValue(const FieldValue& a, const FieldValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* x = std::get_if<Decimal>(&a)) {
        const auto& y = std::get<Decimal>(b);
        return x->mantissa() == y.mantissa() && x->scale() == y.scale();
    }
    if (const auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

bool isTicked(const FieldValue& value) {
    struct Visitor {
        bool operator()(std::monostate) const { return false; }
        bool operator()(const std::string& s) const {
            const auto number = Decimal::parse(s);
            return number ? !number->isZero() : s.find_first_not_of(' ') != std::string::npos;
        }
        bool operator()(std::int64_t v) const { return v != 0; }
        bool operator()(double v) const { return v != 0; }
        bool operator()(const Decimal& v) const { return !v.isZero(); }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

std::size_t NameHash::operator()(std::string_view name) const {
    // Eight bytes at a time, each with the bit set that tells a small ASCII letter from a
    // capital, so that every spelling of a name hashes alike. Names are looked up for every
    // value set and band printed, so this is kept cheap; the few other characters it makes
    // alike only make the map compare them.
    name = withoutMark(name);
    constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;
    const auto mix = [](std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ (word | kCaseBits)) * 0x9E3779B97F4A7C15ull;
        return hash ^ (hash >> 29);
    };
    std::uint64_t hash = name.size();
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, 8);
        hash = mix(hash, word);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, name.data() + at, name.size() - at);
    return static_cast<std::size_t>(mix(hash, rest));
}

bool NameEqual::operator()(std::string_view a, std::string_view b) const {
    a = withoutMark(a);
    b = withoutMark(b);
    return a.size() == b.size() &&
           (a == b || std::equal(a.begin(), a.end(), b.begin(),
                                 [](char x, char y) { return upperAscii(x) == upperAscii(y); }));
}

std::int32_t lineHeight(const Font& font) {
    return roundTo(font.points * 1000.0 / 72.0 * 1.2);
}

std::int32_t estimatedTextWidth(std::string_view text, const Font& font) {
    return roundTo(static_cast<double>(utf8Length(text)) * charWidth(font));
}

namespace {

// The longest start of a word (whole characters, at least one) that fits the width.
std::size_t fittingPrefix(std::string_view word, std::int32_t width, const Font& font,
                          const TextMeasure& measure) {
    std::size_t fits = 0;
    for (std::size_t at = 1; at <= word.size(); ++at) {
        if (at < word.size() && (word[at] & 0xC0) == 0x80) {
            continue;  // inside a character
        }
        if (fits > 0 && measure(word.substr(0, at), font) > width) {
            break;
        }
        fits = at;
    }
    return fits;
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, std::int32_t width, const Font& font,
                                  const TextMeasure& measure) {
    const TextMeasure& measured = measure ? measure : estimatedTextWidth;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        // Fill a line word by word; a word wider than a whole line is cut.
        std::string line;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            std::size_t next = paragraph.find(' ', pos);
            if (next == std::string_view::npos) {
                next = paragraph.size();
            }
            std::string_view word = paragraph.substr(pos, next - pos);
            if (!line.empty() && measured(line + ' ' + std::string(word), font) > width) {
                lines.push_back(std::move(line));
                line.clear();
            }
            while (line.empty() && word.size() > 1 && measured(word, font) > width) {
                const std::size_t cut = fittingPrefix(word, width, font, measured);
                if (cut >= word.size()) {
                    break;
                }
                lines.emplace_back(word.substr(0, cut));
                word.remove_prefix(cut);
            }
            if (!line.empty()) {
                line += ' ';
            }
            line += word;
            pos = next + 1;
        }
        lines.push_back(std::move(line));
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    while (lines.size() > 1 && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// ---------------------------------------------------------------- Report

Report::Report(const Layout& layout)
    : units_(layout.unit),
      paper_(layout.paper),
      landscape_(layout.landscape),
      body_(report::toThou(layout.body, layout.unit)),
      font_(layout.font),
      title_(layout.title) {
    int nextId = 1;
    for (const Band& band : layout.bands) {
        BandState state;
        state.declared = band;
        state.declared.controls.clear();
        const Rect place = report::toThou({band.x, band.y, band.width, band.height}, layout.unit);
        state.declared.x = place.x;
        state.declared.y = place.y;
        state.declared.width = place.width;
        state.declared.height = place.height;
        if (!withoutMark(band.name).empty() &&
            !bandByName_.emplace(band.name, bands_.size()).second) {
            throw std::invalid_argument("two bands named " + band.name);
        }
        bands_.push_back(std::move(state));
        for (const Control& c : band.controls) {
            Control declared = c;
            declared.at = report::toThou(c.at, layout.unit);
            declared.lineWidth = unitToThou(c.lineWidth, layout.unit);
            addControl(bands_.size() - 1, std::move(declared), nextId++);
        }
    }
    addBreaks(layout.breaks);
}

void Report::addBreaks(const std::vector<Break>& breaks) {
    std::unordered_map<std::string, int> byName;
    for (const Break& b : breaks) {
        if (!byName.emplace(normalName(b.name), static_cast<int>(breaks_.size())).second) {
            throw std::invalid_argument("two group breaks named " + b.name);
        }
        BreakState state;
        state.declared = b;
        state.valueSlot = valueSlot(b.variable);
        breaks_.push_back(std::move(state));
    }
    const auto find = [&](const std::string& name, const std::string& user) {
        const auto it = byName.find(normalName(name));
        if (it == byName.end()) {
            throw std::invalid_argument(user + " names an unknown group break " + name);
        }
        return it->second;
    };
    for (BreakState& b : breaks_) {
        if (!b.declared.parent.empty()) {
            b.parent = find(b.declared.parent, "group break " + b.declared.name);
        }
    }
    for (BreakState& b : breaks_) {
        for (int p = b.parent; p >= 0; p = breaks_[p].parent) {
            if (++b.depth > static_cast<int>(breaks_.size())) {
                throw std::invalid_argument("group break " + b.declared.name + " contains itself");
            }
        }
    }
    for (int k = 0; k < static_cast<int>(breaks_.size()); ++k) {
        for (int b = k; b >= 0; b = breaks_[b].parent) {
            breaks_[k].chain.insert(breaks_[k].chain.begin(), b);
        }
    }
    for (std::size_t k = 0; k < bands_.size(); ++k) {
        BandState& band = bands_[k];
        const BandKind kind = band.declared.kind;
        const bool groupBand = kind == BandKind::GroupHeader || kind == BandKind::GroupFooter;
        if (band.declared.group.empty()) {
            if (groupBand) {
                throw std::invalid_argument("band " + band.declared.name + " belongs to no group");
            }
            continue;
        }
        band.group = find(band.declared.group, "band " + band.declared.name);
        if (groupBand) {
            int& slot = kind == BandKind::GroupHeader ? breaks_[band.group].header
                                                      : breaks_[band.group].footer;
            if (slot >= 0) {
                throw std::invalid_argument(
                    "group " + band.declared.group + " has two " +
                    (kind == BandKind::GroupHeader ? "headers" : "footers"));
            }
            slot = static_cast<int>(k);
        }
    }
}

std::size_t Report::addControl(std::size_t band, Control control, int id) {
    if (!withoutMark(control.use).empty() &&
        !controlByName_.emplace(control.use, controls_.size()).second) {
        throw std::invalid_argument("two controls named " + control.use);
    }
    ControlState state;
    state.id = id;
    state.band = band;
    state.valueSlot = valueSlot(control.value.source == Binding::Source::Named ? control.value.name
                                                                               : control.use);
    state.declared = std::move(control);
    controlById_.emplace(id, controls_.size());
    bands_[band].controls.push_back(controls_.size());
    controls_.push_back(std::move(state));
    return controls_.size() - 1;
}

std::int32_t Report::toThou(std::int32_t v) const {
    return unitToThou(v, units_);
}

std::int32_t Report::fromThou(std::int32_t v) const {
    return thouToUnit(v, units_);
}

std::size_t Report::valueSlot(std::string_view name) {
    if (const auto it = valueSlots_.find(name); it != valueSlots_.end()) {
        return it->second;
    }
    valueSlots_.emplace(std::string(name), values_.size());
    values_.emplace_back();
    return values_.size() - 1;
}

void Report::set(std::string_view name, FieldValue value) {
    values_[valueSlot(name)] = std::move(value);
}

FieldValue Report::value(std::string_view name) const {
    const auto it = valueSlots_.find(name);
    return it == valueSlots_.end() ? FieldValue{} : values_[it->second];
}

bool Report::hasBand(std::string_view name) const {
    return bandByName_.find(name) != bandByName_.end();
}

std::size_t Report::bandIndex(std::string_view name) const {
    const auto it = bandByName_.find(name);
    if (it == bandByName_.end()) {
        throw std::out_of_range("no band " + std::string(name) + " in report " + title_);
    }
    return it->second;
}

BandRef Report::band(std::string_view name) {
    return BandRef(this, bandIndex(name));
}

bool Report::hasControl(std::string_view use) const {
    return controlByName_.find(use) != controlByName_.end();
}

void Report::setTextIfPresent(std::string_view use, const std::string& text) {
    if (hasControl(use)) {
        control(use).setText(text);
    }
}

void Report::showIfPresent(std::string_view use, bool shown) {
    if (!hasControl(use)) {
        return;
    }
    if (shown) {
        control(use).unhide();
    } else {
        control(use).hide();
    }
}

ControlRef Report::control(std::string_view use) {
    const auto it = controlByName_.find(use);
    if (it == controlByName_.end()) {
        throw std::out_of_range("no control " + std::string(use) + " in report " + title_);
    }
    return ControlRef(this, controls_[it->second].id);
}

ControlRef Report::control(int id) {
    state(id);
    return ControlRef(this, id);
}

Report::ControlState& Report::state(int id) {
    const auto it = controlById_.find(id);
    if (it == controlById_.end()) {
        throw std::out_of_range("no control number " + std::to_string(id) + " in report " + title_);
    }
    return controls_[it->second];
}

const Report::ControlState& Report::state(int id) const {
    return const_cast<Report*>(this)->state(id);
}

std::vector<ControlRef> Report::controls() {
    std::vector<ControlRef> all;
    all.reserve(controls_.size());
    for (const ControlState& c : controls_) {
        all.push_back(ControlRef(this, c.id));
    }
    return all;
}

std::vector<ControlRef> Report::controls(ControlKind kind) {
    std::vector<ControlRef> some;
    for (const ControlState& c : controls_) {
        if (c.declared.kind == kind) {
            some.push_back(ControlRef(this, c.id));
        }
    }
    return some;
}

ControlRef Report::create(std::string_view band, Control control) {
    const std::size_t b = bandIndex(band);
    control.at = Rect{toThou(control.at.x), toThou(control.at.y), toThou(control.at.width),
                      toThou(control.at.height)};
    control.lineWidth = toThou(control.lineWidth);
    control.hidden = false;
    const int id = kFirstCreatedControl + created_;
    addControl(b, std::move(control), id);
    ++created_;
    return ControlRef(this, id);
}

Rect Report::body() const {
    return Rect{fromThou(body_.x), fromThou(body_.y), fromThou(body_.width),
                fromThou(body_.height)};
}

void Report::setBody(Rect body) {
    body_ = Rect{toThou(body.x), toThou(body.y), toThou(body.width), toThou(body.height)};
}

std::int32_t Report::remaining() const {
    if (!pageOpen_) {
        return fromThou(body_.height);
    }
    return fromThou(std::max(0, body_.y + body_.height - cursor_));
}

// ---------------------------------------------------------------- printing

void Report::print(const BandRef& band) {
    if (band.report_ != this) {
        throw std::invalid_argument("band of another report");
    }
    printBand(band.index_);
}

void Report::print(std::string_view name) {
    printBand(bandIndex(name));
}

void Report::printBand(std::size_t index) {
    const BandState& band = bands_[index];
    const BandKind kind = band.declared.kind;
    if (kind == BandKind::PageHeader || kind == BandKind::PageFooter || kind == BandKind::Form) {
        throw std::invalid_argument("band " + band.declared.name +
                                    " is printed by the report engine on every page");
    }
    if (band.hidden) {
        return;
    }
    if (kind != BandKind::Detail) {  // a group band printed by the code itself
        placeBand(band);
        return;
    }
    openGroups(band.group);
    placeBand(band);
    composeFooters(band.group);
}

void Report::placeBand(const BandState& band) {
    if (band.declared.pageBefore && pageHasDetail_) {
        endPage();
    }
    if (band.declared.heading && !headingLast_) {
        headings_.clear();  // a new heading takes the place of the one in force
    }
    const std::vector<GrownText> texts = growingTexts(band);
    const std::int32_t height = grownHeight(band, texts);
    const std::int32_t bottom = body_.y + body_.height;
    if (pageOpen_ && pageHasDetail_ && cursor_ + height > bottom) {
        continueOnNextPage();
    }
    if (!pageOpen_) {
        startPage();
    }
    if (cursor_ + height > bottom && !texts.empty()) {
        printAcrossPages(band, texts.front());
    } else {
        drawBand(band, body_.x, cursor_, texts);
        cursor_ += height;
    }
    pageHasDetail_ = true;
    noteHeading(band);
    if (band.declared.pageAfter) {
        endPage();
    }
}

void Report::noteHeading(const BandState& band) {
    headingLast_ = band.declared.heading;
    if (headingLast_) {
        headings_.push_back(static_cast<std::size_t>(&band - bands_.data()));
    }
}

// The headings head the new page as they would have been printed by the code: below each
// other from the top of the detail area. They alone do not count as the page's detail, so a
// band too tall for the rest of the page still prints there rather than on an empty page.
void Report::continueOnNextPage() {
    endPage();
    startPage();
    for (std::size_t index : headings_) {
        const BandState& heading = bands_[index];
        if (!heading.hidden) {
            const std::vector<GrownText> texts = growingTexts(heading);
            drawBand(heading, body_.x, cursor_, texts);
            cursor_ += grownHeight(heading, texts);
        }
    }
}

std::int32_t Report::grownHeight(const BandState& band, const std::vector<GrownText>& texts) const {
    std::int32_t height = band.declared.height;
    for (const GrownText& g : texts) {
        height = std::max(
            height, band.declared.height + g.height() - controls_[g.control].declared.at.height);
    }
    return height;
}

// ---------------------------------------------------------------- group breaks

// The breaks around a group, outermost first.
const std::vector<int>& Report::breakChain(int group) const {
    static const std::vector<int> kNone;
    return group >= 0 ? breaks_[group].chain : kNone;
}

namespace {

bool sameBreakValue(const FieldValue& a, const FieldValue& b) {
    const auto* ta = std::get_if<std::string>(&a);
    const auto* tb = std::get_if<std::string>(&b);
    if (ta && tb) {
        const auto clip = [](const std::string& t) {
            return std::string_view(t).substr(0, t.find_last_not_of(' ') + 1);
        };
        return clip(*ta) == clip(*tb);
    }
    return a == b;
}

}  // namespace

// Before a detail band of `group` prints: the groups whose value changed, and every open
// group the band lies outside of, close (footers, innermost first); then the changed groups
// open again (headers, outermost first).
void Report::openGroups(int group) {
    const std::vector<int>& chain = breakChain(group);
    std::size_t changed = chain.size();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const BreakState& b = breaks_[chain[i]];
        if (!b.open || !sameBreakValue(values_[b.valueSlot], b.last)) {
            changed = i;
            break;
        }
    }
    std::vector<int> closing;
    for (int k = 0; k < static_cast<int>(breaks_.size()); ++k) {
        const auto at = std::find(chain.begin(), chain.end(), k);
        if (breaks_[k].open &&
            (at == chain.end() || static_cast<std::size_t>(at - chain.begin()) >= changed)) {
            closing.push_back(k);
        }
    }
    closeGroups(std::move(closing));
    for (std::size_t i = changed; i < chain.size(); ++i) {
        BreakState& b = breaks_[chain[i]];
        b.open = true;
        b.last = values_[b.valueSlot];
        b.footerComposed = false;
        if (b.header >= 0 && !bands_[b.header].hidden) {
            placeBand(bands_[b.header]);
        }
    }
}

void Report::closeGroups(std::vector<int> closing) {
    std::stable_sort(closing.begin(), closing.end(),
                     [&](int a, int b) { return breaks_[a].depth > breaks_[b].depth; });
    for (int k : closing) {
        BreakState& b = breaks_[k];
        b.open = false;
        if (b.footer >= 0 && b.footerComposed && !bands_[b.footer].hidden) {
            placeItems(bands_[b.footer], b.footerItems, b.footerHeight);
        }
        b.footerItems.clear();
        b.footerComposed = false;
    }
}

// After a detail band of `group` printed: the footers of its groups are drawn with the
// values of this moment, to be printed when the groups close.
void Report::composeFooters(int group) {
    for (int k : breakChain(group)) {
        BreakState& b = breaks_[k];
        if (b.footer < 0) {
            continue;
        }
        const BandState& footer = bands_[b.footer];
        const std::vector<GrownText> texts = growingTexts(footer);
        b.footerItems.clear();
        target_ = &b.footerItems;
        drawBand(footer, 0, 0, texts);
        target_ = &page_.items;
        b.footerHeight = grownHeight(footer, texts);
        b.footerComposed = true;
    }
}

// Places drawn items of a band at the next free place, breaking the page when they do not fit.
void Report::placeItems(const BandState& band, const std::vector<PageItem>& items,
                        std::int32_t height) {
    if (band.declared.pageBefore && pageHasDetail_) {
        endPage();
    }
    if (pageOpen_ && pageHasDetail_ && cursor_ + height > body_.y + body_.height) {
        continueOnNextPage();
    }
    if (!pageOpen_) {
        startPage();
    }
    const std::int32_t dx = body_.x, dy = cursor_;
    for (PageItem item : items) {
        std::visit(
            [&](auto& it) {
                using T = std::decay_t<decltype(it)>;
                if constexpr (std::is_same_v<T, LineItem>) {
                    it.x1 += dx, it.x2 += dx, it.y1 += dy, it.y2 += dy;
                } else {
                    it.at.x += dx, it.at.y += dy;
                }
            },
            item);
        page_.items.push_back(std::move(item));
    }
    cursor_ += height;
    pageHasDetail_ = true;
    noteHeading(band);
    if (band.declared.pageAfter) {
        endPage();
    }
}

// A band whose growing text is longer than a page: the band prints with as many lines as
// fit, the rest of the text follows at the top of the next pages, and the part of the band
// under the text closes it.
void Report::printAcrossPages(const BandState& band, const GrownText& text) {
    const ControlState& c = controls_[text.control];
    const std::int32_t bottom = body_.y + body_.height;
    const std::int32_t below =
        std::max(0, band.declared.height - (c.declared.at.y + c.declared.at.height));
    const auto linesFitting = [&](std::int32_t top) {
        return static_cast<std::size_t>(std::max(1, (bottom - top) / text.lineHeight));
    };
    std::size_t done = std::min(text.lines.size(), linesFitting(cursor_ + c.declared.at.y));
    GrownText part{text.control, {text.lines.begin(), text.lines.begin() + done}, text.lineHeight};
    drawBand(band, body_.x, cursor_, {part});
    cursor_ += c.declared.at.y + part.height();
    while (done < text.lines.size()) {
        continueOnNextPage();
        const std::size_t count = std::min(text.lines.size() - done, linesFitting(cursor_));
        part.lines.assign(text.lines.begin() + done, text.lines.begin() + done + count);
        drawControl(band, c, body_.x, cursor_ - c.declared.at.y, &part.lines);
        cursor_ += part.height();
        done += count;
    }
    cursor_ += below;
}

void Report::breakPage() {
    if (pageOpen_) {
        endPage();
    }
}

PageQueue& Report::finish() {
    std::vector<int> open;
    for (int k = 0; k < static_cast<int>(breaks_.size()); ++k) {
        if (breaks_[k].open) {
            open.push_back(k);
        }
    }
    closeGroups(std::move(open));
    breakPage();
    return pages_;
}

void Report::startPage() {
    ++pageNumber_;
    page_.items.clear();  // the page keeps the room its items took on the last one
    page_.width = landscape_ ? paper_.height : paper_.width;
    page_.height = landscape_ ? paper_.width : paper_.height;
    pageOpen_ = true;
    pageHasDetail_ = false;
    cursor_ = body_.y;
    for (BandKind kind : {BandKind::Form, BandKind::PageHeader}) {
        for (const BandState& band : bands_) {
            if (band.declared.kind == kind && !band.hidden) {
                drawBand(band, band.declared.x, band.declared.y);
            }
        }
    }
}

void Report::endPage() {
    for (const BandState& band : bands_) {
        if (band.declared.kind == BandKind::PageFooter && !band.hidden) {
            drawBand(band, band.declared.x, band.declared.y);
        }
    }
    // A page streamed to its output is taken from here; the next one gets as much room.
    const std::size_t items = page_.items.size();
    pages_.push(std::move(page_));
    page_.items.clear();
    page_.items.reserve(items);
    pageOpen_ = false;
    pageHasDetail_ = false;
}

std::vector<Report::GrownText> Report::growingTexts(const BandState& band,
                                                    const TextMeasure& measure,
                                                    std::int32_t lineEnd) const {
    std::vector<GrownText> texts;
    for (std::size_t index : band.controls) {
        const ControlState& c = controls_[index];
        if (c.declared.kind == ControlKind::Text && c.declared.resize && !c.declared.hidden) {
            const Font& font = fontOf(c.declared);
            // On a text printer's line a text runs on past its box up to the line's end.
            const std::int32_t width =
                measure ? std::max(c.declared.at.width, lineEnd - c.declared.at.x)
                        : c.declared.at.width;
            texts.push_back(
                GrownText{index, wrapText(fieldText(c), width, font, measure ? measure : measure_),
                          lineHeight(font)});
        }
    }
    return texts;
}

void Report::drawBand(const BandState& band, std::int32_t x, std::int32_t y,
                      const std::vector<GrownText>& texts) {
    for (std::size_t index : band.controls) {
        const ControlState& c = controls_[index];
        if (c.declared.hidden) {
            continue;
        }
        const auto grown = std::find_if(texts.begin(), texts.end(),
                                        [&](const GrownText& g) { return g.control == index; });
        drawControl(band, c, x, y, grown == texts.end() ? nullptr : &grown->lines);
    }
}

BandTexts Report::composeTexts(std::size_t index, std::int32_t columns) {
    const BandState& band = bands_[index];
    const bool detail = band.declared.kind != BandKind::PageHeader &&
                        band.declared.kind != BandKind::PageFooter &&
                        band.declared.kind != BandKind::Form;
    const std::int32_t width = detail ? body_.width : band.declared.width;
    TextMeasure measure;
    if (columns > 0) {
        // Every character takes one column, as on the text printer's line.
        const double column = static_cast<double>(width) / columns;
        measure = [column](std::string_view text, const Font&) {
            return roundTo(static_cast<double>(utf8Length(text)) * column);
        };
    }
    const std::vector<GrownText> grown = growingTexts(band, measure, width);
    std::int32_t height = band.declared.height;
    for (const GrownText& text : grown) {
        height = std::max(height, controls_[text.control].declared.at.y + text.height());
    }
    BandTexts out{width, height, {}};
    if (band.hidden) {
        out.height = 0;  // a hidden band prints nothing
        return out;
    }
    std::vector<PageItem> items;
    {
        // Drawn aside, not onto the page; the page is the target again however this ends.
        std::vector<PageItem>* const page = std::exchange(target_, &items);
        struct Restore {
            std::vector<PageItem>*& target;
            std::vector<PageItem>* page;
            ~Restore() { target = page; }
        } restore{target_, page};
        drawBand(band, 0, 0, grown);
    }
    for (PageItem& item : items) {
        if (auto* text = std::get_if<TextItem>(&item)) {
            out.texts.push_back(std::move(*text));
        }
    }
    return out;
}

const Font& Report::fontOf(const Control& c) const {
    return c.font ? *c.font : font_;
}

FieldValue Report::fieldValue(const ControlState& c) const {
    switch (c.declared.value.source) {
        case Binding::Source::Callback:
            return c.declared.value.get ? c.declared.value.get() : FieldValue{};
        case Binding::Source::PageNumber:
            return static_cast<std::int64_t>(pageNumber_);
        case Binding::Source::Named:
        case Binding::Source::UseName:
            break;
    }
    return values_[c.valueSlot];
}

std::string Report::fieldText(const ControlState& c) const {
    if (c.declared.literal) {
        return c.declared.text;
    }
    const Binding::Source source = c.declared.value.source;
    if (source == Binding::Source::Named || source == Binding::Source::UseName) {
        return formatField(c, values_[c.valueSlot]);  // no copy of the value
    }
    if (source == Binding::Source::PageNumber) {
        return pageNumberText(c);
    }
    return formatField(c, fieldValue(c));
}

// A page number prints whole: where its picture is too narrow for it ("@n3" from page 1000
// on), it prints as its plain digits rather than as the picture's '#'.
std::string Report::pageNumberText(const ControlState& c) const {
    std::string text = formatField(c, static_cast<std::int64_t>(pageNumber_));
    if (!text.empty() && text.find_first_not_of('#') == std::string::npos) {
        text = std::to_string(pageNumber_);
    }
    return text;
}

// The text a field puts on the page: its value through its picture. A picture pads its text
// to its width; the padding of a number, date or time only places the text, which the
// control's alignment does on the page, so it is cut. Blanks leading a text field's value
// are its own and stay.
std::string Report::formatField(const ControlState& c, const FieldValue& value) const {
    if (c.shownValue && sameValue(*c.shownValue, value)) {
        return c.shownText;
    }
    std::string text;
    try {
        if (!c.picture) {
            c.picture.emplace(c.declared.picture);
        }
        text = formatValue(value, *c.picture);
    } catch (const PictureError& e) {
        throw PictureError("control " + c.declared.use + ": " + e.what());
    }
    text.erase(text.find_last_not_of(' ') + 1);
    if (!c.declared.picture.empty() && c.picture->kind() != PictureKind::String) {
        text.erase(0, text.find_first_not_of(' '));
    }
    c.shownValue = value;
    c.shownText = text;
    return text;
}

void Report::drawControl(const BandState& band, const ControlState& c, std::int32_t x,
                         std::int32_t y, const std::vector<std::string>* grownLines) {
    const Control& s = c.declared;
    const Rect at{x + s.at.x, y + s.at.y, s.at.width, s.at.height};
    const std::int32_t pen = s.lineWidth > 0 ? s.lineWidth : kThinLine;
    switch (s.kind) {
        case ControlKind::String:
        case ControlKind::Text: {
            const Font& font = fontOf(s);
            Rect place = at;
            std::string text;
            if (grownLines) {
                for (std::size_t k = 0; k < grownLines->size(); ++k) {
                    text += (k == 0 ? "" : "\n") + (*grownLines)[k];
                }
                place.height = static_cast<std::int32_t>(grownLines->size()) * lineHeight(font);
            } else if (s.kind == ControlKind::Text) {
                const auto lines = wrapText(fieldText(c), s.at.width, font, measure_);
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    text += (k == 0 ? "" : "\n") + lines[k];
                }
            } else {
                text = fieldText(c);
            }
            // Made in its place on the page, once its text is known.
            auto& t = std::get<TextItem>(target_->emplace_back(std::in_place_type<TextItem>));
            t.at = place;
            t.text = std::move(text);
            t.font = font;
            t.align = s.align;
            t.background = s.fill;
            t.band = band.declared.name;
            t.control = s.use;
            t.rotation = s.rotation;
            break;
        }
        case ControlKind::Box:
            target_->push_back(BoxItem{at, pen, s.colour, s.fill, s.rounded, band.declared.name,
                                       s.use, s.ellipse});
            break;
        case ControlKind::Line:
            target_->push_back(LineItem{at.x, at.y, at.x + at.width, at.y + at.height, pen,
                                        s.colour, band.declared.name, s.use});
            break;
        case ControlKind::Image:
            if (!s.file.empty()) {
                target_->push_back(ImageItem{at, s.file, band.declared.name, s.use});
            }
            break;
        case ControlKind::Check: {
            const std::int32_t side = std::min(kCheckSide, at.height > 0 ? at.height : kCheckSide);
            const Rect square{at.x, at.y + (at.height - side) / 2, side, side};
            target_->push_back(
                BoxItem{square, kThinLine, kBlack, kNoColour, false, band.declared.name, s.use});
            if (isTicked(fieldValue(c))) {
                const std::int32_t x2 = square.x + side, y2 = square.y + side;
                target_->push_back(LineItem{square.x, square.y, x2, y2, kThinLine, kBlack,
                                            band.declared.name, s.use});
                target_->push_back(LineItem{square.x, y2, x2, square.y, kThinLine, kBlack,
                                            band.declared.name, s.use});
            }
            TextItem t;
            t.at = Rect{at.x + side + 40, at.y, std::max(0, at.width - side - 40), at.height};
            t.text = s.text;
            t.font = fontOf(s);
            t.band = band.declared.name;
            t.control = s.use;
            target_->push_back(std::move(t));
            break;
        }
    }
}

// ---------------------------------------------------------------- ControlRef

ControlKind ControlRef::kind() const {
    return report_->state(id_).declared.kind;
}
std::string ControlRef::use() const {
    return report_->state(id_).declared.use;
}
std::string ControlRef::band() const {
    return report_->bands_[report_->state(id_).band].declared.name;
}
bool ControlRef::hidden() const {
    return report_->state(id_).declared.hidden;
}
void ControlRef::hide() {
    report_->state(id_).declared.hidden = true;
}
void ControlRef::unhide() {
    report_->state(id_).declared.hidden = false;
}

std::int32_t ControlRef::x() const {
    return report_->fromThou(report_->state(id_).declared.at.x);
}
std::int32_t ControlRef::y() const {
    return report_->fromThou(report_->state(id_).declared.at.y);
}
std::int32_t ControlRef::width() const {
    return report_->fromThou(report_->state(id_).declared.at.width);
}
std::int32_t ControlRef::height() const {
    return report_->fromThou(report_->state(id_).declared.at.height);
}
void ControlRef::setX(std::int32_t v) {
    report_->state(id_).declared.at.x = report_->toThou(v);
}
void ControlRef::setY(std::int32_t v) {
    report_->state(id_).declared.at.y = report_->toThou(v);
}
void ControlRef::setWidth(std::int32_t v) {
    report_->state(id_).declared.at.width = report_->toThou(v);
}
void ControlRef::setHeight(std::int32_t v) {
    report_->state(id_).declared.at.height = report_->toThou(v);
}
void ControlRef::setPosition(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) {
    setX(x);
    setY(y);
    setWidth(width);
    setHeight(height);
}

Font ControlRef::font() const {
    return report_->fontOf(report_->state(id_).declared);
}
void ControlRef::setFont(const Font& font) {
    report_->state(id_).declared.font = font;
}
Align ControlRef::align() const {
    return report_->state(id_).declared.align;
}
void ControlRef::setAlign(Align align) {
    report_->state(id_).declared.align = align;
}
std::int32_t ControlRef::fill() const {
    return report_->state(id_).declared.fill;
}
void ControlRef::setFill(std::int32_t colour) {
    report_->state(id_).declared.fill = colour;
}
std::int32_t ControlRef::colour() const {
    return report_->state(id_).declared.colour;
}
void ControlRef::setColour(std::int32_t colour) {
    report_->state(id_).declared.colour = colour;
}
std::int32_t ControlRef::lineWidth() const {
    return report_->fromThou(report_->state(id_).declared.lineWidth);
}
void ControlRef::setLineWidth(std::int32_t width) {
    report_->state(id_).declared.lineWidth = report_->toThou(width);
}

std::string ControlRef::text() const {
    return report_->state(id_).declared.text;
}
void ControlRef::setText(std::string text) {
    auto& declared = report_->state(id_).declared;
    declared.text = std::move(text);
    if (declared.kind == ControlKind::String || declared.kind == ControlKind::Text) {
        declared.literal = true;
    }
}
std::string ControlRef::picture() const {
    return report_->state(id_).declared.picture;
}
void ControlRef::setPicture(std::string picture) {
    auto& state = report_->state(id_);
    state.declared.picture = std::move(picture);
    state.picture.reset();
    state.shownValue.reset();
}
std::string ControlRef::file() const {
    return report_->state(id_).declared.file;
}
std::optional<Rect> ControlRef::naturalSize() const {
    const auto size = pictureSize(report_->state(id_).declared.file);
    if (!size) {
        return std::nullopt;
    }
    const auto thou = [](std::int32_t pixels) { return roundTo(pixels * 1000.0 / kPictureDpi); };
    return Rect{0, 0, report_->fromThou(thou(size->width)), report_->fromThou(thou(size->height))};
}

void ControlRef::setFile(std::string file) {
    report_->state(id_).declared.file = std::move(file);
}

// ---------------------------------------------------------------- BandRef

std::string BandRef::name() const {
    return report_->bands_[index_].declared.name;
}
BandKind BandRef::kind() const {
    return report_->bands_[index_].declared.kind;
}
std::int32_t BandRef::height() const {
    return report_->fromThou(report_->bands_[index_].declared.height);
}
void BandRef::setHeight(std::int32_t height) {
    report_->bands_[index_].declared.height = report_->toThou(height);
}
std::int32_t BandRef::x() const {
    return report_->fromThou(report_->bands_[index_].declared.x);
}
std::int32_t BandRef::y() const {
    return report_->fromThou(report_->bands_[index_].declared.y);
}
std::int32_t BandRef::width() const {
    return report_->fromThou(report_->bands_[index_].declared.width);
}
void BandRef::setX(std::int32_t x) {
    report_->bands_[index_].declared.x = report_->toThou(x);
}
void BandRef::setY(std::int32_t y) {
    report_->bands_[index_].declared.y = report_->toThou(y);
}
void BandRef::setWidth(std::int32_t width) {
    report_->bands_[index_].declared.width = report_->toThou(width);
}
bool BandRef::hidden() const {
    return report_->bands_[index_].hidden;
}
void BandRef::hide() {
    report_->bands_[index_].hidden = true;
}
void BandRef::unhide() {
    report_->bands_[index_].hidden = false;
}
bool BandRef::pageBefore() const {
    return report_->bands_[index_].declared.pageBefore;
}
bool BandRef::pageAfter() const {
    return report_->bands_[index_].declared.pageAfter;
}
void BandRef::setPageBefore(bool on) {
    report_->bands_[index_].declared.pageBefore = on;
}
void BandRef::setPageAfter(bool on) {
    report_->bands_[index_].declared.pageAfter = on;
}

BandTexts BandRef::texts(std::int32_t columns) const {
    return report_->composeTexts(index_, columns);
}

std::vector<ControlRef> BandRef::controls() const {
    std::vector<ControlRef> all;
    for (std::size_t index : report_->bands_[index_].controls) {
        all.push_back(ControlRef(report_, report_->controls_[index].id));
    }
    return all;
}

}  // namespace qv::report
