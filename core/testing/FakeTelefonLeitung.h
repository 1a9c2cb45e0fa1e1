#pragma once
#include "core/Telephony.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace domv::test {

// A telephony backend for tests: a fixed list of line devices, records what the
// program asks of it, and lets a test deliver call events through the callback
// the program handed over.
class FakeTelefonLeitung final : public TelefonLeitung {
public:
    explicit FakeTelefonLeitung(QStringList geraete = {QStringLiteral("Leitung A"), QStringLiteral("Leitung B")})
        : geraete(std::move(geraete))
    {
    }

    QStringList geraete;
    bool gestartet = false;
    QString anwendung;
    AnrufRueckruf rueckruf;
    int offeneLeitung = -1;
    std::vector<std::pair<int, QString>> gewaehlt; // line, number
    QStringList protokoll;                         // "init", "open 1", "close", "shutdown", ...

    int initialisieren(const QString& app, AnrufRueckruf r, QString*) override
    {
        protokoll << QStringLiteral("init");
        gestartet = true;
        anwendung = app;
        rueckruf = std::move(r);
        return int(geraete.size());
    }
    void herunterfahren() override
    {
        protokoll << QStringLiteral("shutdown");
        gestartet = false;
        rueckruf = nullptr;
    }
    QString geraetName(int g) const override { return g >= 0 && g < geraete.size() ? geraete[g] : QString(); }
    bool oeffnen(int g, QString* fehler) override
    {
        protokoll << QStringLiteral("open %1").arg(g);
        if (!gestartet || g < 0 || g >= geraete.size()) {
            if (fehler)
                *fehler = QStringLiteral("Leitung %1 nicht vorhanden").arg(g);
            return false;
        }
        offeneLeitung = g;
        return true;
    }
    void schliessen() override
    {
        protokoll << QStringLiteral("close");
        offeneLeitung = -1;
    }
    bool offen() const override { return offeneLeitung >= 0; }
    bool waehlen(int g, const QString& nummer, QString* fehler) override
    {
        if (offeneLeitung != g) {
            if (fehler)
                *fehler = QStringLiteral("Leitung %1 ist nicht offen").arg(g);
            return false;
        }
        gewaehlt.emplace_back(g, nummer);
        return true;
    }
    bool annehmen(quintptr, QString*) override { return true; }
};

// Installs a fake line as the program's line for the scope and restores the
// previous one.
class FakeLeitungScope {
public:
    explicit FakeLeitungScope(QStringList geraete = {QStringLiteral("Leitung A"), QStringLiteral("Leitung B")})
    {
        auto fake = std::make_unique<FakeTelefonLeitung>(std::move(geraete));
        leitung = fake.get();
        m_vorher = setTelefonLeitung(std::move(fake));
        OffeneTapiLeitung = -1;
    }
    ~FakeLeitungScope()
    {
        setTelefonLeitung(std::move(m_vorher));
        OffeneTapiLeitung = -1;
    }
    FakeTelefonLeitung* leitung = nullptr;

private:
    std::unique_ptr<TelefonLeitung> m_vorher;
};

}
