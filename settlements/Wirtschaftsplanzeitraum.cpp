#include "settlements/Wirtschaftsplanzeitraum.h"

#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

namespace {

const QString kWipl = QStringLiteral("WIPL");

QString intervallText(int soll)
{
    switch (soll) {
    case 2: return QStringLiteral("vierteljährlich");
    case 3: return QStringLiteral("halbjährlich");
    case 4: return QStringLiteral("jährlich");
    case 5: return QStringLiteral("zweimonatlich");
    default: return QStringLiteral("monatlich");
    }
}

bool intervallPasst(int soll, int n)
{
    switch (soll) {
    case 1: return true;
    case 2: return n % 3 == 0;
    case 3: return n % 6 == 0;
    case 5: return n % 2 == 0;
    default: return false; // yearly advances fit no part of a year
    }
}

}

Wirtschaftsplanzeitraum::Zeitraum Wirtschaftsplanzeitraum::laden(Database& db, int onr, int jahr)
{
    Zeitraum z;
    Query q(db, QStringLiteral("select WIBEGIN, WIENDE, WIALTBEGIN, WIALTENDE, WIBDATUM, WIDATENALT from OBJEKTE where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return z;
    z.neuVon = q.value(0).toDate();
    z.neuBis = q.value(1).toDate();
    z.altVon = q.value(2).toDate();
    z.altBis = q.value(3).toDate();
    const QString basis = q.value(4).toString().trimmed();
    z.buchungsdatum = basis.isEmpty() || basis == QLatin1String("J");
    z.datenAlt = q.value(5).toString().trimmed() == QLatin1String("J");
    q.close();

    const bool fehlt = !z.neuVon.isValid() || !z.neuBis.isValid() || !z.altVon.isValid() || !z.altBis.isValid();
    if (!z.neuVon.isValid())
        z.neuVon = QDate(jahr + 1, 1, 1);
    if (!z.neuBis.isValid())
        z.neuBis = QDate(jahr + 1, 12, 31);
    if (!z.altVon.isValid())
        z.altVon = QDate(jahr, 1, 1);
    if (!z.altBis.isValid())
        z.altBis = QDate(jahr, 12, 31);
    if (fehlt) {
        UnitOfWork uow(db);
        db.execute(QStringLiteral("update OBJEKTE set WIBEGIN=:NV, WIENDE=:NB, WIALTBEGIN=:AV, WIALTENDE=:AB where ONR=:ONR"),
                   {{QStringLiteral("NV"), z.neuVon}, {QStringLiteral("NB"), z.neuBis}, {QStringLiteral("AV"), z.altVon},
                    {QStringLiteral("AB"), z.altBis}, {QStringLiteral("ONR"), onr}});
        uow.commit();
    }
    return z;
}

int Wirtschaftsplanzeitraum::monate(const QDate& von, const QDate& bis)
{
    return (bis.year() - von.year()) * 12 + bis.month() - von.month() + 1;
}

Wirtschaftsplanzeitraum::Pruefung Wirtschaftsplanzeitraum::pruefen(Database& db, int onr, const Zeitraum& z, const Spitze& spitze)
{
    if (spitze.an && spitze.monateIndex < 0)
        return {QString::fromUtf8(kMsgSpitzeOhneMonate), Feld::Monate};
    // An empty or broken date would reach every later step of the plan.
    const std::pair<const QDate*, Feld> daten[] = {
        {&z.neuVon, Feld::NeuVon}, {&z.neuBis, Feld::NeuBis}, {&z.altVon, Feld::AltVon}, {&z.altBis, Feld::AltBis}};
    for (const auto& [d, feld] : daten)
        if (!d->isValid())
            return {QStringLiteral("Bitte geben Sie für Beginn und Ende beider Wirtschaftsjahre ein gültiges Datum ein."), feld};
    if (z.neuBis < z.neuVon)
        return {QString::fromUtf8(kMsgEndeVorBeginn), Feld::NeuBis};
    if (z.datenAlt) {
        if (z.altBis < z.altVon)
            return {QString::fromUtf8(kMsgEndeVorBeginn), Feld::AltBis};
        if (z.neuVon < z.altBis)
            return {QString::fromUtf8(kMsgAltVorNeu), Feld::NeuVon};
    }
    const int n = monate(z.neuVon, z.neuBis);
    if (z.neuVon.day() != 1 || z.neuBis.day() != z.neuBis.daysInMonth())
        return {QString::fromUtf8(kMsgGanzeMonate), Feld::NeuVon};
    if (n == 12)
        return {};

    // Every debit interval of the house must fit the period, the longest first.
    Query q(db, QStringLiteral("select distinct SOLL from VORAUSZ where ONR=:ONR and SOLL between 1 and 5 order by SOLL desc"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    bool intervall = false;
    while (q.next()) {
        intervall = true;
        const int soll = q.value(0).toInt();
        if (!intervallPasst(soll, n))
            return {QStringLiteral("Sie haben ein Wirtschaftsjahr über %1 Monate gewählt, Ihre Vorauszahlungen sind allerdings %2. "
                                   "Ein Wirtschaftsplan ist nicht möglich!")
                        .arg(n)
                        .arg(intervallText(soll)),
                    Feld::NeuBis};
    }
    if (!intervall)
        return {QStringLiteral("Sie haben ein Wirtschaftsjahr über %1 Monate gewählt, für die Vorauszahlungen des Hauses ist allerdings "
                               "kein Zahlungsintervall (monatlich, zweimonatlich, vierteljährlich, halbjährlich oder jährlich) "
                               "eingetragen. Ein Wirtschaftsplan ist nur für 12 Monate möglich!")
                    .arg(n),
                Feld::NeuBis};
    return {};
}

void Wirtschaftsplanzeitraum::speichern(Database& db, int onr, const Zeitraum& z)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update OBJEKTE set WIBDATUM=:BD, WIBEGIN=:NV, WIENDE=:NB, WIALTBEGIN=:AV, WIALTENDE=:AB, WIDATENALT=:DA "
                              "where ONR=:ONR"),
               {{QStringLiteral("BD"), z.buchungsdatum ? QStringLiteral("J") : QStringLiteral("N")},
                {QStringLiteral("NV"), z.neuVon},
                {QStringLiteral("NB"), z.neuBis},
                {QStringLiteral("AV"), z.altVon},
                {QStringLiteral("AB"), z.altBis},
                {QStringLiteral("DA"), z.datenAlt ? QStringLiteral("J") : QStringLiteral("N")},
                {QStringLiteral("ONR"), onr}});
    uow.commit();
}

Wirtschaftsplanzeitraum::Spitze Wirtschaftsplanzeitraum::spitzeLesen(const IniFile& ini, int onr)
{
    Spitze s;
    s.an = ini.readBool(kWipl, QStringLiteral("SPITZE%1").arg(onr), false);
    s.monateIndex = ini.readInteger(kWipl, QStringLiteral("SPITZEMONATE%1").arg(onr), -1);
    if (s.monateIndex < -1 || s.monateIndex > 35)
        s.monateIndex = -1;
    return s;
}

void Wirtschaftsplanzeitraum::spitzeSchreiben(IniFile& ini, int onr, const Spitze& s)
{
    IniFile::Stapel stapel(ini);
    ini.writeBool(kWipl, QStringLiteral("SPITZE%1").arg(onr), s.an);
    ini.writeInteger(kWipl, QStringLiteral("SPITZEMONATE%1").arg(onr), s.monateIndex);
    stapel.schreiben();
}

}
