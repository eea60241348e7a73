#include "platform/db/demo/polish_data.h"

#include <array>
#include <string>
#include <utility>

namespace qv::db::demo {
namespace {

constexpr std::array kTowns = {
    Town{"Warszawa", "00-950", "mazowieckie"},
    Town{"Kraków", "30-001", "małopolskie"},
    Town{"Łódź", "90-001", "łódzkie"},
    Town{"Wrocław", "50-001", "dolnośląskie"},
    Town{"Poznań", "60-001", "wielkopolskie"},
    Town{"Gdańsk", "80-001", "pomorskie"},
    Town{"Szczecin", "70-001", "zachodniopomorskie"},
    Town{"Bydgoszcz", "85-001", "kujawsko-pomorskie"},
    Town{"Lublin", "20-001", "lubelskie"},
    Town{"Białystok", "15-001", "podlaskie"},
    Town{"Katowice", "40-001", "śląskie"},
    Town{"Gdynia", "81-001", "pomorskie"},
    Town{"Częstochowa", "42-200", "śląskie"},
    Town{"Radom", "26-600", "mazowieckie"},
    Town{"Toruń", "87-100", "kujawsko-pomorskie"},
    Town{"Kielce", "25-001", "świętokrzyskie"},
    Town{"Rzeszów", "35-001", "podkarpackie"},
    Town{"Olsztyn", "10-001", "warmińsko-mazurskie"},
    Town{"Zielona Góra", "65-001", "lubuskie"},
    Town{"Opole", "45-001", "opolskie"},
    Town{"Gorzów Wielkopolski", "66-400", "lubuskie"},
    Town{"Elbląg", "82-300", "warmińsko-mazurskie"},
    Town{"Płock", "09-400", "mazowieckie"},
    Town{"Tarnów", "33-100", "małopolskie"},
    Town{"Nowy Sącz", "33-300", "małopolskie"},
    Town{"Zamość", "22-400", "lubelskie"},
    Town{"Łomża", "18-400", "podlaskie"},
    Town{"Piła", "64-920", "wielkopolskie"},
    Town{"Świdnica", "58-100", "dolnośląskie"},
    Town{"Żyrardów", "96-300", "mazowieckie"},
};

// Street names as the address fields hold them, without "ul.": the printouts and exports add the
// word themselves where they want it.
constexpr std::array<std::string_view, 30> kStreets = {
    "Mickiewicza",   "Słowackiego",    "Kościuszki",  "Piłsudskiego", "Sienkiewicza",
    "Długa",         "Krótka",         "Polna",       "Leśna",        "Ogrodowa",
    "Łąkowa",        "Źródlana",       "Żeromskiego", "Kopernika",    "Chopina",
    "Reymonta",      "Wyszyńskiego",   "3 Maja",      "Grunwaldzka",  "Świętojańska",
    "Przemysłowa",   "Składowa",       "Fabryczna",   "Kolejowa",     "Szkolna",
    "Jana Pawła II", "Niepodległości", "Wolności",    "Wiśniowa",     "Jagiellońska"};

constexpr std::array<std::string_view, 20> kMaleFirstNames = {
    "Jan",     "Piotr",    "Andrzej",  "Krzysztof", "Tomasz",     "Paweł",    "Michał",
    "Marcin",  "Łukasz",   "Grzegorz", "Józef",     "Stanisław",  "Wojciech", "Jakub",
    "Mateusz", "Zbigniew", "Jerzy",    "Kamil",     "Bartłomiej", "Sławomir"};

constexpr std::array<std::string_view, 20> kFemaleFirstNames = {
    "Anna",     "Maria",    "Katarzyna",  "Małgorzata", "Agnieszka", "Barbara", "Ewa",
    "Krystyna", "Elżbieta", "Zofia",      "Joanna",     "Magdalena", "Dorota",  "Beata",
    "Halina",   "Jadwiga",  "Aleksandra", "Urszula",    "Renata",    "Grażyna"};

constexpr std::array<std::string_view, 30> kSurnames = {
    "Nowak",       "Kowalski",  "Wiśniewski",    "Wójcik",      "Kowalczyk", "Kamiński",
    "Lewandowski", "Zieliński", "Szymański",     "Woźniak",     "Dąbrowski", "Kozłowski",
    "Jankowski",   "Mazur",     "Wojciechowski", "Kwiatkowski", "Krawczyk",  "Kaczmarek",
    "Piotrowski",  "Grabowski", "Zając",         "Pawłowski",   "Michalski", "Król",
    "Wieczorek",   "Jabłoński", "Wróbel",        "Nowakowski",  "Majewski",  "Olszewski"};

constexpr std::array<std::string_view, 10> kBusinessKinds = {"PHU",
                                                             "FHU",
                                                             "PPHU",
                                                             "Sklep Spożywczy",
                                                             "Hurtownia",
                                                             "Zakład Usługowy",
                                                             "Delikatesy",
                                                             "Firma Handlowa",
                                                             "Przedsiębiorstwo Handlowe",
                                                             "Market"};

constexpr std::array<std::string_view, 20> kTradeNames = {
    "Pod Lipą", "Złoty Kłos", "Bławatek", "Jędruś", "Żabka Mała", "Słoneczko", "Pszczółka",
    "Źródełko", "Gościniec",  "Wrzos",    "Malwa",  "Kasztan",    "Pod Dębem", "Łosoś",
    "Świerk",   "Orlik",      "Sokół",    "Jantar", "Bursztyn",   "Stokrotka"};

constexpr std::array<std::string_view, 8> kCategories = {
    "Nabiał",          "Pieczywo",           "Napoje",     "Słodycze",
    "Artykuły sypkie", "Chemia gospodarcza", "Opakowania", "Usługi"};

constexpr std::array kProducts = {
    Product{"Mleko UHT 3,2% 1 l", "szt", "5", 329, 0, 'T', 1030},
    Product{"Masło ekstra 82% 200 g", "szt", "5", 749, 0, 'T', 200},
    Product{"Ser żółty Gouda", "kg", "5", 2990, 0, 'T', 1000},
    Product{"Jogurt naturalny 400 g", "szt", "5", 389, 0, 'T', 400},
    Product{"Śmietana 18% 330 g", "szt", "5", 459, 0, 'T', 330},
    Product{"Twaróg półtłusty 250 g", "szt", "5", 499, 0, 'T', 250},
    Product{"Chleb żytni 500 g", "szt", "5", 549, 1, 'T', 500},
    Product{"Bułka kajzerka", "szt", "5", 69, 1, 'T', 50},
    Product{"Rogal świętomarciński", "szt", "5", 899, 1, 'T', 250},
    Product{"Woda mineralna gazowana 1,5 l", "szt", "5", 219, 2, 'T', 1500},
    Product{"Sok jabłkowy 1 l", "szt", "5", 549, 2, 'T', 1000},
    Product{"Piwo jasne pełne 0,5 l", "szt", "23", 369, 2, 'T', 500},
    Product{"Kawa mielona 500 g", "szt", "23", 2899, 2, 'T', 500},
    Product{"Herbata czarna 100 szt.", "op", "23", 1199, 2, 'T', 200},
    Product{"Czekolada mleczna 100 g", "szt", "5", 479, 3, 'T', 100},
    Product{"Krówki ciągutki 1 kg", "kg", "5", 2450, 3, 'T', 1000},
    Product{"Pierniki toruńskie 200 g", "szt", "5", 899, 3, 'T', 200},
    Product{"Mąka pszenna typ 450 1 kg", "szt", "5", 349, 4, 'T', 1000},
    Product{"Cukier biały 1 kg", "szt", "5", 429, 4, 'T', 1000},
    Product{"Kasza gryczana 400 g", "szt", "5", 459, 4, 'T', 400},
    Product{"Ryż długoziarnisty 1 kg", "szt", "5", 699, 4, 'T', 1000},
    Product{"Płyn do naczyń 1 l", "szt", "23", 799, 5, 'T', 1000},
    Product{"Proszek do prania 3 kg", "szt", "23", 3499, 5, 'T', 3000},
    Product{"Papier toaletowy 8 rolek", "op", "23", 1599, 5, 'T', 800},
    Product{"Worki na śmieci 60 l", "op", "23", 649, 5, 'T', 300},
    Product{"Skrzynka plastikowa zwrotna", "szt", "23", 1500, 6, 'O', 1500},
    Product{"Paleta EUR zwrotna", "szt", "23", 4500, 6, 'O', 25000},
    Product{"Usługa transportowa", "usł", "23", 15000, 7, 'U', 0},
    Product{"Usługa rozładunku", "usł", "23", 5000, 7, 'U', 0},
};

constexpr std::array<std::string_view, 16> kBrands = {
    "Mlekpol",   "Łowicz",  "Wawel",  "Żywiec",   "Tymbark", "Sokołów", "Kujawski", "Bakoma",
    "Pudliszki", "Goplana", "Społem", "Ziołopex", "Lubella", "Kamis",   "Krakus",   "Jutrzenka"};

constexpr std::array<std::string_view, 8> kPositions = {
    "Właściciel",        "Kierownik sklepu", "Główna księgowa", "Specjalista ds. zakupów",
    "Dyrektor handlowy", "Magazynier",       "Prezes zarządu",  "Asystentka"};

template <class T, std::size_t N>
std::span<const T> spanOf(const std::array<T, N>& items) {
    return std::span<const T>(items.data(), N);
}

}  // namespace

std::span<const Town> towns() {
    return spanOf(kTowns);
}
std::span<const std::string_view> streets() {
    return spanOf(kStreets);
}
std::span<const std::string_view> maleFirstNames() {
    return spanOf(kMaleFirstNames);
}
std::span<const std::string_view> femaleFirstNames() {
    return spanOf(kFemaleFirstNames);
}
std::span<const std::string_view> surnames() {
    return spanOf(kSurnames);
}
std::span<const std::string_view> businessKinds() {
    return spanOf(kBusinessKinds);
}
std::span<const std::string_view> tradeNames() {
    return spanOf(kTradeNames);
}
std::span<const std::string_view> categories() {
    return spanOf(kCategories);
}
std::span<const Product> products() {
    return spanOf(kProducts);
}
std::span<const std::string_view> brands() {
    return spanOf(kBrands);
}
std::span<const std::string_view> positions() {
    return spanOf(kPositions);
}

std::string femaleSurname(std::string_view surname) {
    for (std::string_view ending : {"ski", "cki", "dzki"}) {
        if (surname.ends_with(ending)) {
            std::string female(surname.substr(0, surname.size() - 1));
            return female + "a";
        }
    }
    return std::string(surname);
}

std::string asciiLower(std::string_view text) {
    static const std::pair<std::string_view, char> kLetters[] = {
        {"ą", 'a'}, {"ć", 'c'}, {"ę", 'e'}, {"ł", 'l'}, {"ń", 'n'}, {"ó", 'o'},
        {"ś", 's'}, {"ź", 'z'}, {"ż", 'z'}, {"Ą", 'a'}, {"Ć", 'c'}, {"Ę", 'e'},
        {"Ł", 'l'}, {"Ń", 'n'}, {"Ó", 'o'}, {"Ś", 's'}, {"Ź", 'z'}, {"Ż", 'z'}};
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [letter, ascii] : kLetters) {
            if (text.substr(i).starts_with(letter)) {
                result += ascii;
                i += letter.size();
                replaced = true;
                break;
            }
        }
        if (replaced) {
            continue;
        }
        const char c = text[i++];
        if (c == ' ') {
            result += '.';
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            result += c;
        } else if (c >= 'A' && c <= 'Z') {
            result += static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}

}  // namespace qv::db::demo
