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

// One reader; see the header.
constexpr std::size_t kCzytelnicy = 1;

std::unique_ptr<AdresyPlatnikow> AdresyPlatnikow::start(db::Connection& connection,
                                                        std::string pary) {
    std::vector<std::unique_ptr<db::Connection>> beside;
    try {
        for (std::size_t i = 0; i < kCzytelnicy; ++i) {
            if (auto other = connection.beside()) {
                beside.push_back(std::move(other));
            }
        }
    } catch (const db::Error&) {
        // Fewer readers, or none: the report asks for the rest itself.
    }
    if (beside.empty()) {
        return nullptr;
    }
    std::unique_ptr<AdresyPlatnikow> adresy(new AdresyPlatnikow());
    adresy->running_ = beside.size();
    const std::size_t count = beside.size();
    for (std::size_t i = 0; i < count; ++i) {
        adresy->readers_.emplace_back(&AdresyPlatnikow::czytaj, adresy.get(), std::move(beside[i]),
                                      pary, i, count);
    }
    return adresy;
}

AdresyPlatnikow::~AdresyPlatnikow() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    for (std::thread& reader : readers_) {
        reader.join();
    }
}

void AdresyPlatnikow::czytaj(std::unique_ptr<db::Connection> connection, std::string pary,
                             std::size_t nr, std::size_t readers) {
    try {
        auto rows = connection->run(pary);
        for (std::size_t row = 0; rows->next(); ++row) {
            const auto platnik = static_cast<std::int32_t>(std::atol(rows->text(0).c_str()));
            const auto dzien = static_cast<std::int32_t>(std::atol(rows->text(1).c_str()));
            const std::string klucz = kluczAdresu(platnik, dzien);
            {
                std::lock_guard lock(mutex_);
                if (stop_) {
                    break;
                }
                if (adresy_.count(klucz) != 0 || row % readers != nr) {
                    continue;
                }
            }
            Adres adres;
            auto cursor = connection->run(zapytanieAdresu(platnik, dzien));
            if (cursor->next()) {
                for (int i = 0; i < 5; ++i) {
                    adres.push_back(cursor->text(i));
                }
            }
            std::lock_guard lock(mutex_);
            adresy_.emplace(klucz, std::move(adres));
            ready_.notify_all();
        }
    } catch (const std::exception&) {
        // What was not read is asked for by the report itself.
    }
    std::lock_guard lock(mutex_);
    --running_;
    ready_.notify_all();
}

std::optional<Adres> AdresyPlatnikow::adres(const std::string& klucz) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return running_ == 0 || adresy_.count(klucz) != 0; });
    auto found = adresy_.find(klucz);
    if (found == adresy_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace qv::registers
