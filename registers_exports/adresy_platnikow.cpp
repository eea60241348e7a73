#include "registers_exports/adresy_platnikow.h"

#include <cstdlib>

namespace qv::registers {

std::string zapytanieAdresu(std::int32_t platnik, std::int32_t dzien) {
    return "select nazwa_pelna,nip,KOD_POCZTOWY,ULICA_LOKAL,MIEJSCOWOSC from "
           "dbo.QF_Func_AdresKontrahenta(" +
           std::to_string(platnik) + "," + std::to_string(dzien) + ")";
}

std::string kluczAdresu(std::int32_t platnik, std::int32_t dzien) {
    return std::to_string(platnik) + "," + std::to_string(dzien);
}

std::string zapytanieAdresow(std::string_view pary) {
    // The dated address wins over the contractor's own whenever there is one, even where its
    // columns are empty.
    auto kolumna = [](const char* nazwa) {
        return std::string("case when ak.ID_ADRESU is null then k.") + nazwa + " else ak." + nazwa +
               " end";
    };
    return "select x.platnik, x.dzien, " + kolumna("NAZWA_PELNA") + ", " + kolumna("NIP") + ", " +
           kolumna("KOD_POCZTOWY") + ", " + kolumna("ULICA_LOKAL") + ", " + kolumna("MIEJSCOWOSC") +
           " from (" + std::string(pary) +
           ") x inner join KONTRAHENT k on (k.ID_KONTRAHENTA = x.platnik) left outer join "
           "ADRESY_KONTRAHENTA ak on (ak.ID_ADRESU = (select top 1 b.ID_ADRESU from "
           "ADRESY_KONTRAHENTA b where b.ID_KONTRAHENTA = x.platnik and b.DATA <= x.dzien order "
           "by b.DATA desc, b.ID_ADRESU desc)) order by x.dzien, x.platnik";
}

std::unique_ptr<AdresyPlatnikow> AdresyPlatnikow::start(db::Connection& connection,
                                                        std::string_view pary) {
    std::unique_ptr<db::Connection> beside;
    try {
        beside = connection.beside();
    } catch (const db::Error&) {
        // None: the report asks itself.
    }
    if (!beside) {
        return nullptr;
    }
    std::unique_ptr<AdresyPlatnikow> adresy(new AdresyPlatnikow());
    adresy->reader_ = std::thread(&AdresyPlatnikow::czytaj, adresy.get(), std::move(beside),
                                  zapytanieAdresow(pary));
    return adresy;
}

AdresyPlatnikow::~AdresyPlatnikow() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    reader_.join();
}

void AdresyPlatnikow::czytaj(std::unique_ptr<db::Connection> connection, std::string sql) {
    try {
        auto rows = connection->run(sql);
        while (rows->next()) {
            const auto platnik = static_cast<std::int32_t>(std::atol(rows->text(0).c_str()));
            const auto dzien = static_cast<std::int32_t>(std::atol(rows->text(1).c_str()));
            Adres adres;
            for (int i = 2; i < 7; ++i) {
                adres.push_back(rows->text(i));
            }
            std::lock_guard lock(mutex_);
            if (stop_) {
                break;
            }
            adresy_.emplace(kluczAdresu(platnik, dzien), std::move(adres));
            ready_.notify_all();
        }
    } catch (const std::exception&) {
        // What was not read is asked for by the report itself.
    }
    std::lock_guard lock(mutex_);
    running_ = false;
    ready_.notify_all();
}

std::optional<Adres> AdresyPlatnikow::adres(const std::string& klucz) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return !running_ || adresy_.count(klucz) != 0; });
    auto found = adresy_.find(klucz);
    if (found == adresy_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace qv::registers
