#include "receivables/OnlineBanking.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Kontoauszugsdatei.h"
#include "receivables/MT940.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <algorithm>

Q_LOGGING_CATEGORY(lcOnlineBanking, "domv.receivables.onlinebanking")

namespace domv {

namespace {
const QString kSektion = QStringLiteral("ONLBANKING");
}

const QString OnlineBanking::kMsgGesperrt =
    QStringLiteral("Ein anderer Benutzer bucht gerade das von Ihnen ausgewählten Bankkonto. Wechseln Sie das Bankkonto "
                   "oder warten Sie, bis der andere Benutzer fertig gebucht hat.");
const QString OnlineBanking::kKeinObjekt =
    QStringLiteral("Bankkonto keinem Objekt zugeordnet. Umsätze können nicht verbucht werden.");
const QString OnlineBanking::kMsgKeineUmsaetze =
    QStringLiteral("Es sind keine Umsätzen zum Buchen vorhanden. Wählen Sie zuerst gültige MT940-Dateien aus.");
const QString OnlineBanking::kFrageLeeren =
    QStringLiteral("Alle eingelesenen Kontoauszugszeilen aller Bankkonten werden gelöscht, gebuchte wie ungebuchte. "
                   "Mit ihnen werden auch bereits eingelesene Umsätze beim nächsten Einlesen erkannt.\r\r"
                   "Wirklich alle Kontoauszugszeilen löschen?");
const QString OnlineBanking::kFrageLerndatei =
    QStringLiteral("Alle gelernten Zuordnungen der Lerndatei werden gelöscht, ebenso die gemerkten Gebühren- und "
                   "Kassenkonten aller Bankkonten.\r\rWirklich die ganze Lerndatei löschen?");

QString inListe(const QString& prefix, const QList<int>& werte, SqlParams& p)
{
    if (werte.isEmpty()) {
        // Matches nothing.
        p.insert(prefix + u'0', QVariant());
        return u':' + prefix + u'0';
    }
    QStringList namen;
    for (int i = 0; i < werte.size(); ++i) {
        const QString n = prefix + QString::number(i);
        namen << u':' + n;
        p.insert(n, werte[i]);
    }
    return namen.join(u',');
}

OnlineBankingEinstellungen OnlineBankingEinstellungen::laden(const IniFile& ini, const QString& standardOrdner)
{
    OnlineBankingEinstellungen e;
    e.verzeichnis = ini.readString(kSektion, QStringLiteral("Verzeichnis"), standardOrdner);
    e.endung = ini.readString(kSektion, QStringLiteral("EXT"), QStringLiteral(".dat"));
    e.loeschen = ini.readBool(kSektion, QStringLiteral("MTDEL"), false);
    return e;
}

void OnlineBankingEinstellungen::speichern(IniFile& ini) const
{
    ini.writeString(kSektion, QStringLiteral("Verzeichnis"), verzeichnis);
    ini.writeString(kSektion, QStringLiteral("EXT"), endung);
    ini.writeBool(kSektion, QStringLiteral("MTDEL"), loeschen);
}

OnlineBanking::OnlineBanking(Database& db, Dataset& bankListe, Dataset& umsaetze, Dataset& bearbeitet)
    : m_db(db)
    , m_bankListe(bankListe)
    , m_umsaetze(umsaetze)
    , m_bearbeitet(bearbeitet)
    , m_offenePosten(db, QStringLiteral("OffenePostenQuery"),
                     QStringLiteral("select * from OFFENE_SOLLSTELLUNGEN(:IGKONTO,:DTVON,:DTBIS)"))
    , m_sperren(db)
{
    // amounts in the lists as everywhere in grids
    const QString f = QStringLiteral("#,##0.00");
    m_umsaetze.setDisplayFormat(QStringLiteral("BETRAG"), f);
    m_umsaetze.setDisplayFormat(QStringLiteral("BETRAGOPC"), f);
    m_bearbeitet.setDisplayFormat(QStringLiteral("BETRAG"), f);
}

QString OnlineBanking::verwalterBedingung(SqlParams& p) const
{
    if (alleObjekte)
        return {};
    p.insert(QStringLiteral("VERWNR"), verwNr);
    return QStringLiteral(" and NR in (select BANKNR from OBJBANKEN, OBJEKTE where OBJEKTE.VERWNR = :VERWNR "
                          "and OBJBANKEN.ONR = OBJEKTE.ONR)");
}

QString OnlineBanking::betragText(double v) const
{
    return formatFloat(QStringLiteral("#,##0.00 ") + geldsymbol, v);
}

QString OnlineBanking::listeText(const QList<int>& banken)
{
    QStringList t;
    for (int b : banken)
        t << QString::number(b);
    return t.join(u',');
}

// ---- Start ----------------------------------------------------------------------

QString OnlineBanking::DoppelteBankkontenPruefen()
{
    SqlParams p;
    Query q(m_db, QStringLiteral("select NR, BLZ, KONTO from BANKEN where ART = 0 and exists (select 1 from OBJBANKEN o "
                                 "where o.BANKNR = BANKEN.NR)")
                      + verwalterBedingung(p) + QStringLiteral(" order by BLZ, KONTO, NR"));
    q.bind(p);
    q.exec();
    QHash<QString, int> anzahl;
    QList<QPair<QString, QString>> erste; // per key the bank code and account of its first row
    QStringList schluessel;
    while (q.next()) {
        const QString blz = q.value(1).toString().trimmed(), konto = q.value(2).toString().trimmed();
        const QString s = MT940::NurZiffern(blz, land) + u'/' + MT940::NurZiffern(konto, land);
        if (anzahl[s]++ == 0) {
            schluessel << s;
            erste << qMakePair(blz, konto);
        }
    }
    QString zeilen;
    for (int i = 0; i < schluessel.size(); ++i)
        if (anzahl.value(schluessel[i]) > 1)
            zeilen += QStringLiteral("BLZ ") + erste[i].first + QStringLiteral(", Konto ") + erste[i].second + QStringLiteral("\r\r");
    if (zeilen.isEmpty())
        return {};
    return QStringLiteral("Verbuchen von Umsätzen nicht möglich. Unter Stammdaten-Bestandskonten wurden die Konten:\r\r")
        + zeilen
        + QStringLiteral("doppelt angelegt. Klicken Sie \"OK\" und löschen Sie die doppelt angelegten Konten unter "
                         "Stammdaten-Bestandskonten.");
}

void OnlineBanking::lerntexteLaden()
{
    m_lerntexte.clear();
    Query q(m_db, QStringLiteral("select ONR, KNR, LERNTEXT, BUCHUNGSTEXT from ONLBLERN order by NR"));
    q.exec();
    while (q.next())
        m_lerntexte << LernEintrag{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                   q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
}

void OnlineBanking::anzeigen()
{
    m_hoechsteBnr = m_db.scalar(QStringLiteral("select max(BNR) as BNR from BAUSZUG940 where GEBUCHT = :GEB"),
                                {{QStringLiteral("GEB"), QStringLiteral("J")}})
                        .toInt();
    SqlParams p;
    m_bankListe.close();
    m_bankListe.setSelectSql(QStringLiteral("select * from BANKEN where ART = 0") + verwalterBedingung(p));
    m_bankListe.clearParams();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        m_bankListe.setParam(it.key(), it.value());
    m_bankListe.open();
    m_bankListe.fetchAll();

    QSet<int> mitHaus;
    {
        Query q(m_db, QStringLiteral("select distinct BANKNR from OBJBANKEN"));
        q.exec();
        while (q.next())
            mitHaus.insert(q.value(0).toInt());
    }
    m_banken.clear();
    for (int r = 0; r < m_bankListe.recordCount(); ++r) {
        const auto v = [&](const char* f) { return m_bankListe.value(r, QLatin1String(f)); };
        const int nr = v("NR").toInt();
        if (!mitHaus.contains(nr))
            continue;
        OnlineBank b;
        b.nr = nr;
        const QString blz = v("BLZ").toString().trimmed(), konto = v("KONTO").toString().trimmed();
        b.schluessel = MT940::NurZiffern(blz, land) + u'/' + MT940::NurZiffern(konto, land);
        b.iban = v("IBAN").toString().remove(u' ').toUpper();
        b.kstand = v("KSTAND").toDouble();
        b.onlineStand = v("ONLUMSBIS").isNull() ? QString() : betragText(v("ONLUMSBIS").toDouble());
        b.kurzBez = v("KURZBEZ").toString().trimmed();
        b.kopf = b.kurzBez + QStringLiteral(" -> Konto ") + konto + QStringLiteral(", BLZ ") + blz + QStringLiteral(", ")
            + v("BEZEICHNUNG").toString().trimmed();
        if (kauszugNr) {
            b.kauszugBlatt = v("KAUSZUGBLATT").toInt();
            b.kauszugNr = v("KAUSZUGNR").toInt();
        }
        m_banken << b;
    }
}

double OnlineBanking::kontostand(int nr)
{
    // kept prepared: the batch shows the balance after every line
    Query& q = m_db.prepared(QStringLiteral("select KSTAND from BANKEN where NR = :NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    const double stand = q.next() ? q.value(0).toDouble() : 0.0;
    q.close();
    return stand;
}

OnlineBank* OnlineBanking::bank(int nr)
{
    for (OnlineBank& b : m_banken)
        if (b.nr == nr)
            return &b;
    return nullptr;
}

QHash<QString, int> OnlineBanking::bankSchluessel() const
{
    QHash<QString, int> h;
    for (const OnlineBank& b : m_banken) {
        if (!h.contains(b.schluessel))
            h.insert(b.schluessel, b.nr);
        if (!b.iban.isEmpty() && !h.contains(b.iban))
            h.insert(b.iban, b.nr);
    }
    return h;
}

QList<int> OnlineBanking::bankNummern() const
{
    QList<int> l;
    for (const OnlineBank& b : m_banken)
        l << b.nr;
    return l;
}

// ---- Files ----------------------------------------------------------------------

QString OnlineBanking::endungNormalisieren(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral(".");
    if (!text.startsWith(u'.'))
        return u'.' + text.mid(1);
    return text;
}

QString OnlineBanking::ordnerNormalisieren(const QString& text)
{
    if (text.isEmpty() || text.endsWith(u'/') || text.endsWith(u'\\'))
        return text;
    return text + u'/';
}

OnlineBanking::Dateiliste OnlineBanking::dateienSuchen(const QString& ordner, const QString& endung)
{
    Dateiliste l;
    const QDir dir(ordner);
    if (ordner.isEmpty() || !dir.exists())
        return l;
    QStringList namen;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!fi.fileName().endsWith(endung, Qt::CaseInsensitive))
            continue;
        switch (Kontoauszugsdatei::pruefen(fi.absoluteFilePath())) {
        case MT940::Pruefung::Leer:
            l.leer << fi.absoluteFilePath();
            namen << fi.fileName();
            break;
        case MT940::Pruefung::Angeboten:
            namen << fi.fileName();
            break;
        case MT940::Pruefung::NichtAngeboten:
            l.keinAuszug << fi.fileName();
            break;
        default:
            break;
        }
    }
    const auto nachName = [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(namen.begin(), namen.end(), nachName);
    std::sort(l.keinAuszug.begin(), l.keinAuszug.end(), nachName);
    l.dateien = namen;
    return l;
}

QString OnlineBanking::Dateiliste::keinAuszugText() const
{
    if (keinAuszug.isEmpty())
        return {};
    return QStringLiteral("Diese Dateien enthalten keinen Kontoauszug - weder MT940 (eine Zeile \":20:\", danach \":25:\" "
                          "und ein Anfangssaldo \":60F:\" oder \":60M:\") noch camt.052, camt.053 oder camt.054 (als "
                          "XML-Datei oder in einem ZIP-Archiv) - und werden nicht angeboten:\r\r")
        + keinAuszug.join(u'\r');
}

QString OnlineBanking::DateienVorschau(const QString& ordner, const QStringList& dateien)
{
    QList<Kontoauszugsdatei> inhalte;
    for (const QString& name : dateien) {
        // A file that cannot be read is named by the import.
        try {
            inhalte << Kontoauszugsdatei::lesen(ordnerNormalisieren(ordner) + name, name, land);
        } catch (const MT940Fehler&) {
        }
    }
    const MT940Vorschau v = domv::DateienVorschau(m_db, inhalte, bankSchluessel(), bankNummern(), land, heute);
    for (auto it = v.onlineStand.cbegin(); it != v.onlineStand.cend(); ++it)
        if (OnlineBank* b = bank(it.key()))
            b->onlineStand = betragText(it.value());
    bankListeOeffnen();
    return v.meldung();
}

void OnlineBanking::bankListeOeffnen()
{
    SqlParams p;
    m_bankListe.close();
    m_bankListe.setSelectSql(QStringLiteral("select * from BANKEN where ART = 0 and (ONLNEU = 'J' or ONLUMS > 0)")
                             + verwalterBedingung(p) + QStringLiteral(" order by BLZ, KONTO"));
    m_bankListe.clearParams();
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        m_bankListe.setParam(it.key(), it.value());
    m_bankListe.open();
}

OnlineBanking::Import OnlineBanking::importieren(const QString& ordner, const QStringList& dateien,
                                                 const std::function<void(const QString&, int, int)>& fortschritt)
{
    Import e;
    QStringList fehler;
    MT940Import imp(m_db, bankSchluessel(), land, heute);
    for (const QString& name : dateien) {
        try {
            const Kontoauszugsdatei d = Kontoauszugsdatei::lesen(ordnerNormalisieren(ordner) + name, name, land);
            if (d.form == Kontoauszugsdatei::Form::MT940)
                imp.dateiImportieren(name, d.zeilen, [&](int zeile) {
                    if (fortschritt)
                        fortschritt(name, zeile, int(d.zeilen.size()));
                });
            else
                imp.nachrichtenImportieren(name, d.nachrichten, [&](int eintrag, int eintraege) {
                    if (fortschritt)
                        fortschritt(name, eintrag, eintraege);
                });
        } catch (const MT940Fehler& f) {
            fehler << f.text();
            continue;
        } catch (const DbError& f) {
            qCWarning(lcOnlineBanking).noquote() << "import of" << name << "failed:" << f.message();
            fehler << QStringLiteral("Beim Einlesen der Datei ") + name
                    + QStringLiteral(" ist ein Fehler der Datenbank aufgetreten. Aus dieser Datei wurden keine Umsätze "
                                     "eingelesen.");
            continue;
        }
        e.eingelesen << name;
    }
    try {
        imp.abschliessen(bankNummern());
    } catch (const DbError& f) {
        qCWarning(lcOnlineBanking).noquote() << "closing the import failed:" << f.message();
        fehler << QStringLiteral("Die eingelesenen Umsätze konnten nicht für die Buchungsseite vorgemerkt werden "
                                 "(Fehler der Datenbank).");
    }
    e.fehler = fehler.join(QStringLiteral("\r\r"));
    e.verarbeitet = imp.verarbeitet();
    e.importiert = imp.importiert();
    e.dubletten = imp.dubletten();
    e.meldung = imp.meldung();
    e.warnungen = imp.warnungen();
    e.behalten = imp.offen();
    return e;
}

// ---- Booking page ---------------------------------------------------------------

bool OnlineBanking::BankenSperren(const QList<int>& banken)
{
    return m_sperren.sperren(banken) != Banksperren::Ergebnis::Belegt;
}

void OnlineBanking::BankenFreigeben(const QList<int>& banken)
{
    m_sperren.freigeben(banken);
}

void OnlineBanking::listenOeffnen()
{
    SqlParams p;
    const QString in = inListe(QStringLiteral("B"), sperrListe, p);
    for (Dataset* ds : {&m_umsaetze, &m_bearbeitet}) {
        ds->close();
        ds->clearParams();
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds->setParam(it.key(), it.value());
    }
    m_umsaetze.setSelectSql(QStringLiteral("select * from BAUSZUG940 where GEBUCHT = 'N' and BKONTOC in (") + in
                            + QStringLiteral(")\norder by DATUM, NR"));
    m_bearbeitet.setSelectSql(QStringLiteral("select * from BAUSZUG940 where\nGKTOAKT in (") + in + u')');
    m_umsaetze.open();
    m_bearbeitet.open();
    if (!m_umsaetze.isEmpty())
        aktBank = m_umsaetze.value(0, QStringLiteral("BKONTOC")).toInt();
}

void OnlineBanking::BankAktivieren()
{
    OnlineBank* b = bank(aktBank);
    if (b && !b->gesucht && suchlauf
        && m_db.scalar(QStringLiteral("select count(*) as ANZ from BAUSZUG940 where BKONTOC = :B"),
                       {{QStringLiteral("B"), aktBank}})
                   .toInt()
            > 0) {
        m_offenePosten.close();
        m_offenePosten.setParam(QStringLiteral("IGKONTO"), aktBank);
        m_offenePosten.setParam(QStringLiteral("DTVON"), QDate(1980, 1, 1));
        m_offenePosten.setParam(QStringLiteral("DTBIS"), QDate(2080, 1, 1));
        m_offenePosten.open();
        suchlauf(*this);
        m_offenePosten.close();
        b->gesucht = true;
        if (!gesuchteBanken.contains(aktBank))
            gesuchteBanken << aktBank;
    }
}

OnlineBanking::Kopf OnlineBanking::UmsatzKopfZeigen()
{
    Kopf k;
    int n = 0;
    if (m_umsaetze.isOpen()) {
        m_umsaetze.fetchAll();
        n = m_umsaetze.recordCount();
    }
    k.anzahl = n == 1 ? QStringLiteral("1 Umsatz") : QString::number(n) + QStringLiteral(" Umsätze");
    if (n > 0) {
        const int r = std::clamp(m_umsaetze.currentRow(), 0, n - 1);
        aktBank = m_umsaetze.value(r, QStringLiteral("BKONTOC")).toInt();
    }
    const OnlineBank* b = bank(aktBank);
    if (!b) {
        k.bank = kKeinObjekt;
        return k;
    }
    k.bank = b->kopf;
    k.kstand = betragText(b->kstand);
    k.online = b->onlineStand;
    return k;
}

bool OnlineBanking::ShowKontoKopf()
{
    if (!m_umsaetze.isOpen() || m_umsaetze.isEmpty())
        return false;
    const int r = m_umsaetze.currentRow();
    if (r < 0 || r >= m_umsaetze.recordCount())
        return false;
    const int b = m_umsaetze.value(r, QStringLiteral("BKONTOC")).toInt();
    if (b == aktBank)
        return false;
    aktBank = b;
    return true;
}

double OnlineBanking::GebuchteSumme() const
{
    double s = 0.0;
    if (!m_bearbeitet.isOpen())
        return s;
    for (int r = 0; r < m_bearbeitet.recordCount(); ++r) {
        if (m_bearbeitet.value(r, QStringLiteral("STATUS")).toInt() <= 9999)
            continue;
        const double b = m_bearbeitet.value(r, QStringLiteral("BETRAG")).toDouble();
        const QString sh = m_bearbeitet.value(r, QStringLiteral("SH")).toString().trimmed();
        if (sh == u"H")
            s += b;
        else if (sh == u"S")
            s -= b;
    }
    return s;
}

OnlineBanking::Kopf OnlineBanking::AnzahlZeigen()
{
    Kopf k = UmsatzKopfZeigen();
    if (const OnlineBank* b = bank(aktBank))
        k.kstand = betragText(b->kstand + GebuchteSumme());
    return k;
}

void OnlineBanking::ListenAktualisieren()
{
    m_bearbeitet.close();
    m_bearbeitet.open();
    if (letzteNr < 0)
        return;
    m_bearbeitet.locate(QStringLiteral("NR"), letzteNr);
    // The next line of the upper list (the previous one at its end) is the place to come back to.
    int naechste = -1;
    const int r = m_umsaetze.isOpen() ? m_umsaetze.currentRow() : -1;
    if (r >= 0 && r + 1 < m_umsaetze.recordCount())
        naechste = m_umsaetze.value(r + 1, QStringLiteral("NR")).toInt();
    else if (r > 0)
        naechste = m_umsaetze.value(r - 1, QStringLiteral("NR")).toInt();
    letzteNr = naechste;
    ZeileWiederfinden();
}

void OnlineBanking::ZeileWiederfinden()
{
    m_umsaetze.close();
    m_umsaetze.open();
    if (letzteNr >= 0)
        m_umsaetze.locate(QStringLiteral("NR"), letzteNr);
}

// ---- Choice of bank accounts -----------------------------------------------------

QList<QPair<int, QString>> OnlineBanking::haeuserDerBanken()
{
    QList<int> banken;
    if (m_bankListe.isOpen()) {
        m_bankListe.fetchAll();
        for (int r = 0; r < m_bankListe.recordCount(); ++r)
            banken << m_bankListe.value(r, QStringLiteral("NR")).toInt();
    }
    QList<QPair<int, QString>> out;
    if (banken.isEmpty())
        return out;
    SqlParams p;
    Query q(m_db, QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR in (select distinct ONR "
                                 "from OBJBANKEN where BANKNR in (")
                      + inListe(QStringLiteral("B"), banken, p) + QStringLiteral(")) order by ONR"));
    q.bind(p);
    q.exec();
    while (q.next()) {
        const int onr = q.value(0).toInt();
        out << qMakePair(onr, QStringLiteral("%1").arg(onr, 3, 10, QLatin1Char('0')) + u' ' + q.value(1).toString().trimmed()
                                  + u' ' + q.value(2).toString().trimmed() + QStringLiteral(", ")
                                  + q.value(3).toString().trimmed());
    }
    return out;
}

void OnlineBanking::bankListeFiltern(int haus)
{
    if (haus < 0) {
        bankListeOeffnen();
        return;
    }
    m_bankListe.close();
    m_bankListe.setSelectSql(QStringLiteral("select * from BANKEN where ART = 0 and (ONLNEU = 'J' or ONLUMS > 0) "
                                            "and NR in (select distinct BANKNR from OBJBANKEN where ONR = :ONR) "
                                            "order by BLZ, KONTO"));
    m_bankListe.clearParams();
    m_bankListe.setParam(QStringLiteral("ONR"), haus);
    m_bankListe.open();
}

// ---- Closing --------------------------------------------------------------------

void OnlineBanking::Letzte20Schreiben(int haus, const QString& datei)
{
    QList<int> liste = TVarsRoutines::BuchLetzt20Liste(datei, haus);
    SqlParams p{{QStringLiteral("BNR"), m_hoechsteBnr}, {QStringLiteral("GEB"), QStringLiteral("J")}};
    QString sql = QStringLiteral("select BNR, ONR from BAUSZUG940 where BNR > :BNR and GEBUCHT = :GEB");
    if (haus != 0) {
        sql += QStringLiteral(" and ONR = :ONR");
        p.insert(QStringLiteral("ONR"), haus);
    }
    Query q(m_db, sql + QStringLiteral(" order by BNR"));
    q.bind(p);
    q.exec();
    while (q.next()) {
        const int bnr = q.value(0).toInt();
        // A posting stands once, at its newest place.
        liste.removeAll(bnr);
        liste.prepend(bnr);
    }
    TVarsRoutines::SaveBuchLetzt20(datei, haus, liste);
}

void OnlineBanking::schliessen(const QString& letzte20Datei)
{
    m_bankListe.close();
    m_bankListe.setSelectSql(QStringLiteral("select * from BANKEN"));
    m_bankListe.clearParams();
    m_umsaetze.close();
    m_bearbeitet.close();
    BankenFreigeben(sperrListe);
    m_sperren.freigeben();

    QList<int> haeuser;
    {
        Query q(m_db, QStringLiteral("select ONR from BAUSZUG940 where BNR > :BNR and GEBUCHT = :GEB group by ONR"));
        q.bind(QStringLiteral("BNR"), m_hoechsteBnr);
        q.bind(QStringLiteral("GEB"), QStringLiteral("J"));
        q.exec();
        while (q.next())
            if (!q.isNull(0))
                haeuser << q.value(0).toInt();
    }
    for (int h : haeuser)
        Letzte20Schreiben(h, letzte20Datei);
    if (!haeuser.isEmpty())
        Letzte20Schreiben(0, letzte20Datei);
}

// ---- Hidden maintenance ---------------------------------------------------------

void OnlineBanking::leeren()
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from BAUSZUG940"));
    uow.commit();
}

void OnlineBanking::lerndateiLoeschen()
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from ONLBLERN"));
    m_db.execute(QStringLiteral("update BANKEN set ONLGEBONR = null, ONLGEBKNR = null, ONLKASSE = null"));
    uow.commit();
    m_lerntexte.clear();
}

}
