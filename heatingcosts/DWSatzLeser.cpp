#include "heatingcosts/DWSatzLeser.h"

#include "core/DateProc.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "heatingcosts/ArgeDatei.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <limits>
#include <stdexcept>

namespace domv {

namespace {

QString u(const char* t)
{
    return QString::fromUtf8(t);
}

QString u(char c)
{
    return QString(QChar(c));
}

const QString kVersion302 = QStringLiteral("03.02");

QString betragText(double v)
{
    return formatFloat(QStringLiteral("0.00"), v);
}

// One row of the table being filled, as far as the merge of 3.02 records needs it.
struct Stand {
    double gesamt = 0;
    double saldo = 0;
    double mwst = 0;
    bool summe = false; // the occupant's "230" total was read
};

}

DWSatzLeser::DWSatzLeser(Database& db, Art art)
    : m_db(db)
    , m_art(art)
{
}

QString DWSatzLeser::namensteil(Art art)
{
    if (art == Art::W)
        return u("DTTECW");
    return ArgeDatei::neuStd() ? u("DTD302") : u("DTTECD");
}

bool DWSatzLeser::dateinameErlaubt(Art art, const QString& pfad, QString* meldung)
{
    const QString teil = namensteil(art);
    const QString name = QFileInfo(pfad).fileName();
    if (name.toUpper().contains(teil))
        return true;
    if (meldung)
        *meldung = name + u(" ist keine gültige ") + teil + u(" Datei. Wählen Sie eine Datei vom Typ ") + teil + u(" aus.");
    return false;
}

QString DWSatzLeser::lesefehler(Art art)
{
    return art == Art::D
               ? u("D-Satz konnte auf Diskette nicht gefunden werden oder es liegt ein Fehler im Aufbau der Datei vor.")
               : u("W-Satz konnte auf Diskette nicht gefunden werden.");
}

bool DWSatzLeser::ganzeZahl(const QString& text)
{
    static const QRegularExpression ziffern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!ziffern.match(text).hasMatch())
        return false;
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

QDate DWSatzLeser::datum(const QString& t)
{
    static const QRegularExpression sechs(QStringLiteral("^[0-9]{6}$"));
    if (!sechs.match(t).hasMatch())
        return {};
    int jahr = 2000 + t.mid(4, 2).toInt();
    if (jahr > QDate::currentDate().year() + 49)
        jahr -= 100;
    return QDate(jahr, t.mid(2, 2).toInt(), t.left(2).toInt());
}

double DWSatzLeser::betrag(const QString& feld, int nachkomma)
{
    bool ok = false;
    const qint64 n = feld.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error("Betrag ist keine Zahl");
    double teiler = 1;
    for (int i = 0; i < nachkomma; ++i)
        teiler *= 10;
    return double(n) / teiler;
}

DWSatzLeser::Felder DWSatzLeser::felder(const QString& z) const
{
    Felder f;
    if (m_art == Art::W) {
        f.kunde = z.mid(1, 7);
        f.ob = z.mid(11, 13);
        f.datum = z.mid(24, 6);
        f.nutzerFeld = z.mid(30, 20);
        f.brutto = z.mid(50, 11);
        f.mwst = z.mid(97, 7);
        f.verbrauch = z.mid(104, 9);
        f.waehrung = z.mid(124, 1);
    } else if (m_neu) {
        f.kunde = z.mid(6, 10);
        f.ob = z.mid(18, 13);
        f.nutzerFeld = z.mid(31, 20);
        f.datum = z.mid(51, 6);
        f.brutto = z.mid(57, 10);
        f.netto = z.mid(67, 10);
        f.code = z.mid(147, 3);
        f.waehrung = z.mid(200, 3);
    } else {
        f.kunde = z.mid(1, 7);
        f.ob = z.mid(8, 13);
        f.datum = z.mid(21, 6);
        f.nutzerFeld = z.mid(27, 20);
        f.brutto = z.mid(47, 9);
        f.mwst = z.mid(116, 9);
        f.waehrung = z.mid(125, 1);
    }
    f.nutzer = f.nutzerFeld.left(9);
    f.haus = f.nutzerFeld.left(3);
    f.einheit = f.nutzerFeld.mid(3, 3);
    return f;
}

QString DWSatzLeser::tabelle() const
{
    return m_art == Art::D ? u("SET_D") : u("SET_W");
}

const std::optional<DWSatzLeser::Wohnzeit>& DWSatzLeser::wohnzeit(const QString& nutzer)
{
    // Text compares as the database compares it: trailing blanks do not count.
    const auto schluessel = [](QString t) {
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    if (!m_wohnzeitenGeladen) {
        // The export's occupant periods are read once: a look-up per record would read
        // the whole table each time, the user number having no index of its own.
        Query q(m_db, u("select ABRFIRMA_ID, DOMVIRA_ID, EBEZ, NAME, VNAME, WOHNVON, WOHNBIS from HK_WOHN "
                        "where ABRFIRMA_ID is not null order by ONR, ENR, WOHNVON"));
        q.exec();
        while (q.next()) {
            const QString k = schluessel(q.value(0).toString());
            if (!m_wohnzeiten.contains(k))
                m_wohnzeiten.insert(k, Wohnzeit{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                q.value(4).toString(), q.value(5), q.value(6)});
        }
        m_wohnzeitenGeladen = true;
    }
    const QString k = schluessel(nutzer);
    auto it = m_wohnzeiten.constFind(k);
    if (it == m_wohnzeiten.constEnd())
        it = m_wohnzeiten.insert(k, std::nullopt);
    return *it;
}

bool DWSatzLeser::pruefen(const QStringList& zeilen, const Schritt& schritt)
{
    m_neu = m_art == Art::D && ArgeDatei::neuStd();
    m_protokoll = Fehlerprotokoll();
    const QString art = m_art == Art::D ? u("D") : u("W");
    const int mindest = m_neu ? 1024 : 128;
    for (int i = 0; i < zeilen.size(); ++i) {
        if (schritt)
            schritt(i, int(zeilen.size()) - 1);
        const QString& z = zeilen[i];
        if (z.size() < mindest)
            m_protokoll.AddFehler(i, u("Falsche Satzlänge: ") + QString::number(z.size()));
        if (z.left(1) != art)
            m_protokoll.AddFehler(i, u("Falsche Satzart: ") + z.left(1));
        if (m_neu && z.mid(1, 5) != kVersion302)
            m_protokoll.AddFehler(i, u("Falsche DTA-Version: ") + z.mid(1, 5) + u(" (Schnittstellen-Version in Domvira = ") +
                                         kVersion302 + u(")"));
        const Felder f = felder(z);
        if (!ganzeZahl(f.kunde))
            m_protokoll.AddFehler(i, u("Keine gültige Kundennummer: ") + f.kunde);
        if (!ganzeZahl(f.ob))
            m_protokoll.AddFehler(i, u("Kein gültiger Ordnungsbegriff: ") + f.ob);
        // The user number names an occupant period of the export; its end date is only compared.
        try {
            const std::optional<Wohnzeit>& w = wohnzeit(f.nutzer);
            if (!w) {
                m_protokoll.AddFehler(i, u("Keine gültige Nutzernummer: ") + f.nutzerFeld + u("."));
            } else {
                const QDate d = datum(f.datum);
                const QString text = f.datum.left(2) + u('.') + f.datum.mid(2, 2) + u('.') + f.datum.mid(4, 2);
                if (!d.isValid())
                    m_protokoll.AddFehler(i, u("Keine gültige Nutzernummer: ") + text + u("."));
                else if (d != w->wohnbis.toDate())
                    m_protokoll.AddWarnung(i, u("Kein korrektes Wohnzeitraumende: ") + text + u(" für den Nutzer: ") + f.nutzer);
            }
        } catch (const std::exception&) {
            m_protokoll.AddFehler(i, u("Keine gültige Nutzernummer: ") + f.nutzerFeld + u("."));
        }
        if (!ganzeZahl(f.brutto))
            m_protokoll.AddFehler(i, u("Keine gültigen Gesamtkosten: ") + f.brutto);
        if (!m_neu && !ganzeZahl(f.mwst))
            m_protokoll.AddFehler(i, u("Keine gültige MwSt: ") + f.mwst);
        if (m_art == Art::W && !ganzeZahl(f.verbrauch))
            m_protokoll.AddFehler(i, u("Kein gültiger Verbrauch: ") + f.verbrauch);
        const bool waehrung = m_neu ? f.waehrung == u("EUR") : (f.waehrung == u("E") || f.waehrung == u("D"));
        if (!waehrung)
            m_protokoll.AddFehler(i, u("Keine gültige Währung: ") + f.waehrung);
    }
    return m_protokoll.fehlerAnzahl() == 0;
}

int DWSatzLeser::speichern(const QStringList& zeilen, const Hinweis& hinweis)
{
    m_neu = m_art == Art::D && ArgeDatei::neuStd();
    const QString t = tabelle();
    m_db.execute(u("delete from ") + t);
    Query& einfuegen = m_db.prepared(
        u("insert into ") + t +
        u(" (DOMVIRA_ID, ABRFIRMA_ID, ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OBEZ, OSTRASSE, OPLZORT, EBEZ, NAME, VNAME, "
          "ABRVON, LE_TAG_WOHN, GESAMTKOSTEN, GESAMTKOSTENSALDO, MWST, WAEHRUNG, VERBRAUCH) values (:ID, :U, :OB, :KUNDE, "
          ":ONR, :ENR, :OBEZ, :OSTRASSE, :OPLZORT, :EBEZ, :NAME, :VNAME, :VON, :BIS, :GK, :SALDO, :MWST, :W, :V)"));
    Query& aendern = m_db.prepared(u("update ") + t +
                                   u(" set GESAMTKOSTEN = :GK, GESAMTKOSTENSALDO = :SALDO, MWST = :MWST where DOMVIRA_ID = :ID"));
    // Houses are read once each; a house that no longer exists is remembered as such.
    QHash<int, std::optional<QVariantList>> haeuser;
    // The rows written so far. The 3.02 merge keeps its total flag per occupant period,
    // so interleaved records of two occupants merge as if each came in one block.
    QHash<QString, Stand> stand;
    const QString keineDaten = u(" konnten in DOMVIRA keine Daten gefunden werden.") + u("\r") +
                               u("Die entsprechenden Daten werden nicht übernommen.");
    for (const QString& z : zeilen) {
        const Felder f = felder(z);
        bool zahl = false;
        const int onr = f.haus.toInt(&zahl);
        std::optional<QVariantList> haus;
        if (zahl) {
            auto it = haeuser.constFind(onr);
            if (it == haeuser.constEnd()) {
                Query& h = m_db.prepared(u("select OBEZ, OSTRASSE, OPLZORT, BSONST from OBJEKTE where ONR = :ONR"));
                h.bind(u("ONR"), onr);
                h.exec();
                if (h.next())
                    haus = QVariantList{h.value(0).toString().left(27), h.value(1).toString().left(27),
                                        h.value(2).toString().left(27)};
                h.close();
                haeuser.insert(onr, haus);
            } else {
                haus = *it;
            }
        }
        if (!haus) {
            hinweis(u("Für das Objekt : ") + f.haus + (m_art == Art::D ? u(" Einheit: ") + f.einheit : QString()) + keineDaten, 6);
            continue;
        }
        const std::optional<Wohnzeit> w = wohnzeit(f.nutzer);
        if (!w) {
            hinweis(u("Für das Objekt : ") + f.haus + u(" , Wohneinheit : ") + f.einheit + keineDaten, 6);
            continue;
        }
        const int enr = f.einheit.toInt();
        // The values of the row as far as they could be read, for the message of a failure.
        QString gesamtText = f.brutto;
        QString waehrungText = f.waehrung;
        QDate bis = datum(f.datum);
        try {
            UnitOfWork zeile(m_db); // a savepoint: a row that cannot be stored is undone alone
            const double brutto = betrag(f.brutto, 2);
            gesamtText = betragText(brutto);
            auto it = stand.find(w->domviraId);
            if (it != stand.end()) {
                Stand neu = *it;
                if (m_art == Art::W) {
                    neu.gesamt += brutto;
                    neu.saldo += brutto;
                } else if (!m_neu) {
                    // The table's key refuses a second 2.1 record of the occupant period.
                    waehrungText = f.waehrung == u("E") ? u("EUR") : u("DM");
                    throw std::runtime_error("doppelter Nutzer");
                } else if (neu.summe) {
                    continue; // after the occupant's total the details are not read
                } else if (f.code == u("230")) {
                    neu.gesamt = brutto;
                    neu.mwst = Money::Round2(brutto - betrag(f.netto, 2));
                    neu.summe = true;
                } else {
                    neu.gesamt += brutto;
                    neu.saldo = neu.gesamt;
                    neu.mwst += brutto - betrag(f.netto, 2);
                }
                aendern.bind(u("GK"), neu.gesamt);
                aendern.bind(u("SALDO"), neu.saldo);
                aendern.bind(u("MWST"), neu.mwst);
                aendern.bind(u("ID"), w->domviraId);
                aendern.exec();
                zeile.commit();
                *it = neu;
                continue;
            }
            Stand neu;
            neu.gesamt = neu.saldo = brutto;
            QVariant verbrauch;
            QString waehrung;
            if (m_neu) {
                neu.mwst = Money::Round2(brutto - betrag(f.netto, 2));
                neu.summe = f.code == u("230");
                waehrung = f.waehrung;
            } else {
                neu.mwst = betrag(f.mwst, 2);
                waehrung = f.waehrung == u("E") ? u("EUR") : u("DM");
                if (m_art == Art::W)
                    verbrauch = betrag(f.verbrauch, 3);
                // A failure from here on is the posting of a new row: the message names its currency.
                waehrungText = waehrung;
            }
            const qint64 kunde = f.kunde.toLongLong();
            if (kunde > std::numeric_limits<qint32>::max() || kunde < std::numeric_limits<qint32>::min())
                throw std::runtime_error("Kundennummer zu groß");
            einfuegen.bind(u("ID"), w->domviraId.isEmpty() ? QVariant() : QVariant(w->domviraId));
            einfuegen.bind(u("U"), f.nutzer);
            einfuegen.bind(u("OB"), f.ob);
            einfuegen.bind(u("KUNDE"), int(kunde));
            einfuegen.bind(u("ONR"), onr);
            einfuegen.bind(u("ENR"), enr);
            einfuegen.bind(u("OBEZ"), haus->at(0));
            einfuegen.bind(u("OSTRASSE"), haus->at(1));
            einfuegen.bind(u("OPLZORT"), haus->at(2));
            einfuegen.bind(u("EBEZ"), w->ebez);
            einfuegen.bind(u("NAME"), w->name);
            einfuegen.bind(u("VNAME"), w->vname);
            einfuegen.bind(u("VON"), w->wohnvon);
            einfuegen.bind(u("BIS"), bis.isValid() ? QVariant(bis) : QVariant());
            einfuegen.bind(u("GK"), neu.gesamt);
            einfuegen.bind(u("SALDO"), neu.saldo);
            einfuegen.bind(u("MWST"), neu.mwst);
            einfuegen.bind(u("W"), waehrung);
            einfuegen.bind(u("V"), verbrauch);
            einfuegen.exec();
            zeile.commit();
            stand.insert(w->domviraId, neu);
        } catch (const std::exception&) {
            hinweis(u("Hinweis: Daten für:") + u("\r\r") + u("Haus: ") + f.haus + u(", Wohnung: ") + f.einheit + u(' ') + w->name +
                        u(' ') + w->vname + u("\r\r") + u("Abrechnung von: ") + DateProc::DateToStr(w->wohnvon.toDate()) + u(" bis ") +
                        DateProc::DateToStr(bis) + u("\r\r") + u("Abrechnungsbetrag: ") + gesamtText + u(' ') + waehrungText + u("\r\r") +
                        u("konnten nicht übernommen werden da keine Zuordnung möglich. Bitte alle Bewohner/Eigentümer "
                          "suchen und Festbetrag manuell eingeben bzw. überprüfen."),
                    0);
        }
    }
    return int(stand.size());
}

// ---- Preview --------------------------------------------------------------------------------

report::ReportRows DWSatzLeser::vorschau(Database& db, Art art)
{
    report::ReportRows rows({u("ONR"), u("HAUSZEILE"), u("KUNDENNR"), u("ENR"), u("EBEZ"), u("BEWOHNER"), u("KOSTEN"),
                             u("LE_TAG_WOHN"), u("MWST"), u("VERBRAUCH")});
    Query q(db, art == Art::D
                    ? u("select ONR, OBEZ, OSTRASSE, OPLZORT, KUNDENNR, ENR, EBEZ, NAME, VNAME, GESAMTKOSTENSALDO, WAEHRUNG, "
                        "LE_TAG_WOHN, MWST, VERBRAUCH from SET_D order by ABRFIRMA_ID, DOMVIRA_ID")
                    : u("select ONR, OBEZ, OSTRASSE, OPLZORT, KUNDENNR, ENR, EBEZ, NAME, VNAME, GESAMTKOSTENSALDO, WAEHRUNG, "
                        "LE_TAG_WOHN, MWST, VERBRAUCH from SET_W order by ABRFIRMA_ID, DOMVIRA_ID"));
    q.exec();
    while (q.next()) {
        const QString w = q.value(10).toString().trimmed();
        rows.append({q.value(0).toInt(),
                     q.value(0).toString() + u(" -> ") + q.value(1).toString() + u(", ") + q.value(2).toString() + u(", ") +
                         q.value(3).toString(),
                     q.value(4),
                     QStringLiteral("%1").arg(q.value(5).toInt(), 3, 10, QChar(u'0')),
                     q.value(6).toString(),
                     q.value(7).toString() + u(' ') + q.value(8).toString(),
                     formatFloat(u("#,##0.00"), q.value(9).toDouble()) + u(' ') + w,
                     DateProc::DateToStr(q.value(11).toDate()),
                     formatFloat(u("#,##0.00"), q.value(12).toDouble()) + u(' ') + w,
                     q.value(13).isNull() ? QString() : formatFloat(u("#,##0.000"), q.value(13).toDouble()) + u(" m³")});
    }
    return rows;
}

DWSatzLeser::Summen DWSatzLeser::summen(Database& db, Art art)
{
    Query q(db, art == Art::D ? u("select sum(GESAMTKOSTENSALDO), sum(MWST) from SET_D")
                              : u("select sum(GESAMTKOSTENSALDO), sum(MWST) from SET_W"));
    q.exec();
    Summen s;
    if (q.next()) {
        s.kosten = q.value(0).toDouble();
        s.mwst = q.value(1).toDouble();
    }
    return s;
}

QString DWSatzLeser::Summen::kostenText() const
{
    return formatFloat(u("#0.00"), kosten) + u(" / ") + formatFloat(u("#0.00"), mwst);
}

QString DWSatzLeser::Summen::prozentText() const
{
    const double netto = kosten - mwst;
    // Without net costs there is no percentage to show.
    return formatFloat(u("#0.00"), netto != 0 ? mwst / netto * 100 : 0.0) + u(" %");
}

report::ReportBinder DWSatzLeser::binder(std::shared_ptr<const report::ReportRows> zeilen, const Summen& s)
{
    return [zeilen, s](report::Report& r) {
        r.setDataSource(kDatenquelle, zeilen.get());
        // The heading is printed before the first row: it takes the number from there.
        r.setVariable(u("KUNDE"), zeilen->rowCount() > 0 ? zeilen->value(0, u("KUNDENNR")) : QVariant());
        r.setVariable(u("SUMMEN"), s.kostenText());
        r.setVariable(u("PROZENT"), s.prozentText());
    };
}

}
