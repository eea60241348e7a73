#pragma once
// Polish names, towns, streets and goods from which the demo company is made.

#include <span>
#include <string_view>

namespace qv::db::demo {

struct Town {
    std::string_view name;
    std::string_view postcode;  // the town's first postcode; the last digits vary
    std::string_view province;
};

struct Product {
    std::string_view name;
    std::string_view unit;
    std::string_view vatCode;
    int netPriceGrosze;  // a typical net sale price
    int category;        // index into categories()
    char kind;           // 'T' goods, 'U' service, 'O' returnable packaging
    int weightGrams;     // 0 when not weighed
};

std::span<const Town> towns();
std::span<const std::string_view> streets();
std::span<const std::string_view> maleFirstNames();
std::span<const std::string_view> femaleFirstNames();
// Surnames in their male form; female forms are made by femaleSurname().
std::span<const std::string_view> surnames();
std::span<const std::string_view> businessKinds();
std::span<const std::string_view> tradeNames();
std::span<const std::string_view> categories();
std::span<const Product> products();
std::span<const std::string_view> brands();
std::span<const std::string_view> positions();

// The female form of a surname ("Kowalski" → "Kowalska"); others stay as they are.
std::string femaleSurname(std::string_view surname);
// Lower-case ASCII form of a text for e-mail addresses ("Łukasz Żak" → "lukasz.zak").
std::string asciiLower(std::string_view text);

}  // namespace qv::db::demo
