#include "receivables/SEPAXML.h"
#include "core/FileWrite.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "receivables/SEPADateipruefung.h"
#include "receivables/Zahlungsdatei.h"
#include "receivables/Umlaute.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <string>

namespace domv::SEPAXML {

namespace {

qint64 cent(double betrag) { return std::llround(Money::Round2(betrag) * 100.0); }

// The largest amount of a payment the scheme allows: 999.999.999,99.
constexpr qint64 kHoechstCent = 99999999999;

QString betragText(qint64 c)
{
    const QString vorzeichen = c < 0 ? QStringLiteral("-") : QString();
    const qint64 a = c < 0 ? -c : c;
    return vorzeichen + QString::number(a / 100) + u'.' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The file line by line; each line ends with CR LF. Every text reaching it
// passed the character rule and is ASCII.
class Zeilen {
public:
    explicit Zeilen(size_t zahlungen) { m_out.reserve(4096 + zahlungen * 700); } // a transaction takes about 450 bytes
    void zeile(const QString& s)
    {
        latin1(s);
        m_out += "\r\n";
    }
    void auf(const char* tag)
    {
        m_out += '<';
        m_out += tag;
        m_out += ">\r\n";
    }
    void zu(const char* tag)
    {
        m_out += "</";
        m_out += tag;
        m_out += ">\r\n";
    }
    void blatt(const char* tag, const QString& inhalt)
    {
        m_out += '<';
        m_out += tag;
        m_out += '>';
        latin1(inhalt);
        m_out += "</";
        m_out += tag;
        m_out += ">\r\n";
    }
    void betrag(const char* tag, qint64 c)
    {
        m_out += '<';
        m_out += tag;
        m_out += " Ccy=\"EUR\">";
        latin1(betragText(c));
        m_out += "</";
        m_out += tag;
        m_out += ">\r\n";
    }
    QByteArray bytes() const { return QByteArray(m_out.data(), qsizetype(m_out.size())); }

private:
    // Appends an ASCII text without a buffer of its own.
    void latin1(QStringView s)
    {
        for (const QChar c : s)
            m_out += char(c.unicode());
    }

    // Built in a standard string: its appends are inline, a QByteArray's are not,
    // and a file holds tens of thousands of short pieces.
    std::string m_out;
};

// The texts of a payment as the file writes them.
struct Texte {
    QString ageber, ageberBic, ageberIban, empf, empfBic, empfIban, vzweck, mandatId, creditorId;
    qint64 cent = 0; // the rounded amount
};

Texte texte(const Zahlung& z)
{
    Texte t;
    t.cent = cent(z.betrag);
    t.ageber = SEPAZeichenErsetzen(z.ageber, 70, false);
    t.ageberBic = SEPAZeichenErsetzen(z.ageberBic, 11, true).toUpper();
    t.ageberIban = SEPAZeichenErsetzen(z.ageberIban, 34, true).toUpper();
    t.empf = SEPAZeichenErsetzen(z.empf, 70, false);
    t.empfBic = SEPAZeichenErsetzen(z.empfBic, 11, true).toUpper();
    t.empfIban = SEPAZeichenErsetzen(z.empfIban, 34, true).toUpper();
    t.vzweck = SEPAZeichenErsetzen(z.vzweck, 140, false);
    t.mandatId = SEPAZeichenErsetzen(z.mandatId, 35, true);
    t.creditorId = SEPAZeichenErsetzen(z.creditorId, 18, true);
    return t;
}

void pruefen(const Zahlung& z, const Texte& t, bool ueberweisung, Version version)
{
    const QString an = ueberweisung ? QStringLiteral("Die Überweisung an \"%1\" über %2 ")
                                    : QStringLiteral("Die Lastschrift von \"%1\" über %2 ");
    auto fehler = [&](const QString& grund) {
        throw Fehler(an.arg(z.empf.trimmed(), QString::number(z.betrag, 'f', 2).replace(u'.', u','))
                     + QStringLiteral("kann nicht in die SEPA-Datei übernommen werden: ") + grund + u'.');
    };
    if (!(t.cent > 0))
        fehler(QStringLiteral("der Betrag ist nicht größer als 0"));
    if (t.cent > kHoechstCent)
        fehler(QStringLiteral("der Betrag übersteigt den Höchstbetrag von 999.999.999,99"));
    const QString gegen = ueberweisung ? QStringLiteral("Empfängers") : QStringLiteral("Zahlungspflichtigen");
    const QString eigen = ueberweisung ? QStringLiteral("Auftraggebers") : QStringLiteral("Zahlungsempfängers");
    if (t.empf.isEmpty())
        fehler(QStringLiteral("der Name des ") + gegen + QStringLiteral(" fehlt"));
    if (t.empfIban.isEmpty())
        fehler(QStringLiteral("die IBAN des ") + gegen + QStringLiteral(" fehlt"));
    if (bicFehlt(version, t.empfBic, t.empfIban))
        fehler(QStringLiteral("der BIC des ") + gegen + QStringLiteral(" fehlt"));
    if (t.ageber.isEmpty())
        fehler(QStringLiteral("der Name des ") + eigen + QStringLiteral(" fehlt"));
    if (t.ageberIban.isEmpty())
        fehler(QStringLiteral("die IBAN des ") + eigen + QStringLiteral(" fehlt"));
    if (bicFehlt(version, t.ageberBic, t.ageberIban))
        fehler(QStringLiteral("der BIC des ") + eigen + QStringLiteral(" fehlt"));
    if (ueberweisung)
        return;
    if (t.mandatId.isEmpty())
        fehler(QStringLiteral("die Mandatsreferenz fehlt"));
    if (!z.mandatDatum.isValid())
        fehler(QStringLiteral("das Datum des Mandats fehlt"));
    if (t.creditorId.isEmpty())
        fehler(QStringLiteral("die Gläubiger-Identifikationsnummer fehlt"));
}

QString datumText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

Version versionAusWert(const QVariant& wert)
{
    return !wert.isNull() && wert.toInt() == 2009 ? Version::Dk2009 : Version::Iso2019;
}

int versionsWert(Version v) { return v == Version::Dk2009 ? 2009 : 2019; }

Version version(Database& db)
{
    return versionAusWert(db.scalar(QStringLiteral("select SEPA_VERSION from STATUS where NR = 1")));
}

QString nachricht(bool ueberweisung, Version v)
{
    if (v == Version::Dk2009)
        return ueberweisung ? QStringLiteral("pain.001.002.03") : QStringLiteral("pain.008.002.02");
    return ueberweisung ? QStringLiteral("pain.001.001.09") : QStringLiteral("pain.008.001.08");
}

QString namensraum(bool ueberweisung, Version v)
{
    return QStringLiteral("urn:iso:std:iso:20022:tech:xsd:") + nachricht(ueberweisung, v);
}

bool bicFehlt(Version v, const QString& bic, const QString& iban)
{
    if (!bic.trimmed().isEmpty())
        return false;
    if (v == Version::Dk2009)
        return true;
    // The countries of the European Economic Area by the first letters of their IBANs.
    static const QSet<QString> ewr{
        QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("BG"), QStringLiteral("CY"), QStringLiteral("CZ"),
        QStringLiteral("DE"), QStringLiteral("DK"), QStringLiteral("EE"), QStringLiteral("ES"), QStringLiteral("FI"),
        QStringLiteral("FR"), QStringLiteral("GR"), QStringLiteral("HR"), QStringLiteral("HU"), QStringLiteral("IE"),
        QStringLiteral("IS"), QStringLiteral("IT"), QStringLiteral("LI"), QStringLiteral("LT"), QStringLiteral("LU"),
        QStringLiteral("LV"), QStringLiteral("MT"), QStringLiteral("NL"), QStringLiteral("NO"), QStringLiteral("PL"),
        QStringLiteral("PT"), QStringLiteral("RO"), QStringLiteral("SE"), QStringLiteral("SI"), QStringLiteral("SK")};
    return !ewr.contains(iban.trimmed().left(2).toUpper());
}

QString nichtGespeichertText(const QString& ordner)
{
    return QStringLiteral("Die SEPA-XML-Datei konnte in das Verzeichnis") + u' ' + u'"' + ordner + u'"' + u' '
        + QStringLiteral("NICHT gespeichert werden. Kontrollieren Sie bitte die Schreibrechte in diesem Ordner!");
}

Fehler::Fehler(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text)
{
}

namespace {
// A text the rule leaves as it is: no blank at its ends, none inside where none
// may stay, only kept characters, not too long.
bool schonErlaubt(const QString& text, int maxLaenge, bool ohneLeerzeichen)
{
    if (text.isEmpty() || text.size() > maxLaenge || text.front() == u' ' || text.back() == u' ')
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            continue;
        switch (u) {
        case u'\'': case u'(': case u')': case u'+': case u',': case u'-': case u'.': case u'/': case u'?':
            continue;
        case u' ':
            if (!ohneLeerzeichen)
                continue;
            return false;
        default:
            return false;
        }
    }
    return true;
}
}

QString SEPAZeichenErsetzen(const QString& text, int maxLaenge, bool ohneLeerzeichen)
{
    if (schonErlaubt(text, maxLaenge, ohneLeerzeichen))
        return text;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QString out;
    out.reserve(t.size() + 8);
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u == u' ') {
            if (!ohneLeerzeichen)
                out += c;
            continue;
        }
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) {
            out += c;
            continue;
        }
        switch (u) {
        case u'\'': case u'(': case u')': case u'+': case u',': case u'-': case u'.': case u'/': case u'?':
            out += c;
            break;
        default:
            // any other character is dropped
            if (!umlautErsetzen(u, out))
                grundbuchstabeErsetzen(u, out);
            break;
        }
    }
    return out.trimmed().left(maxLaenge);
}

QString BankNrAusBICIBAN(Database& db, const QString& bic, const QString& iban)
{
    Query& q = db.prepared(QStringLiteral("select nr from banken where bic=:bic and iban=:iban"));
    q.bind(QStringLiteral("bic"), bic);
    q.bind(QStringLiteral("iban"), iban);
    q.exec();
    const QString nr = q.next() && !q.isNull(0) ? QString::number(q.value(0).toInt()) : QString();
    q.close();
    return nr;
}

QString sequenzTyp(int code)
{
    switch (code) {
    case 0: return QStringLiteral("FRST");
    case 2: return QStringLiteral("FNAL");
    case 3: return QStringLiteral("OOFF");
    default: return QStringLiteral("RCUR");
    }
}

MandatStatus mandatStatus(Database& db)
{
    return [&db](int onr, int knr) -> std::optional<int> {
        QString sql;
        if (knr > 100000 && knr < 200000)
            sql = QStringLiteral("select SEPA_MAN_ART from bewohner where onr=:onr and knr=:knr");
        else if (knr > 200000)
            sql = QStringLiteral("select SEPA_MAN_ART from eigadr, eigentuemer where eigadr.eignr=eigentuemer.eignr "
                                 "and onr=:onr and knr=:knr");
        else
            return 1; // no debtor of a unit: recurring
        Query q(db, sql);
        q.bind(QStringLiteral("onr"), onr);
        q.bind(QStringLiteral("knr"), knr);
        q.exec();
        if (!q.next())
            return std::nullopt;
        return q.value(0).isNull() ? 0 : q.value(0).toInt();
    };
}

QStringList Sequenzen(std::vector<Zahlung>& zahlungen, const MandatStatus& status)
{
    auto schluessel = [](const Zahlung& z) { return QString::number(z.onr) + u';' + QString::number(z.knr); };
    QSet<QString> gesehen;
    for (Zahlung& z : zahlungen) {
        int code = 1;
        const std::optional<int> s = status(z.onr, z.knr);
        const int wert = s.value_or(0);
        if (wert >= 0 && wert <= 3)
            code = wert;
        const QString k = schluessel(z);
        if (code == 2 && gesehen.contains(k))
            code = 1;
        else
            gesehen.insert(k);
        z.sepaManArt = code;
    }
    gesehen.clear();
    for (Zahlung& z : zahlungen) {
        const QString k = schluessel(z);
        if (z.sepaManArt == 0 && gesehen.contains(k))
            z.sepaManArt = 1;
        else
            gesehen.insert(k);
    }
    for (Zahlung& z : zahlungen)
        z.sort = (QString::number(z.sepaManArt) + u';' + z.ageberBic + u';' + z.ageberIban + u';' + QString::number(z.knr))
                     .left(60);
    std::stable_sort(zahlungen.begin(), zahlungen.end(), [](const Zahlung& a, const Zahlung& b) { return a.sort < b.sort; });
    QStringList mandate;
    for (const Zahlung& z : zahlungen)
        if (z.sepaManArt == 0 || z.sepaManArt == 2 || z.sepaManArt == 3)
            mandate << schluessel(z) + u';' + QString::number(z.sepaManArt);
    return mandate;
}

QString nachrichtenId(const Kopf& k)
{
    return k.erstellt.toString(QStringLiteral("yy-MM-dd-hhmm")) + u'/' + QString::number(k.laufNr);
}

QString erstellZeit(const QDateTime& t)
{
    const int versatz = t.offsetFromUtc();
    const int a = std::abs(versatz) / 60;
    return t.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")) + (versatz < 0 ? u'-' : u'+')
        + QStringLiteral("%1:%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
}

QString dateiName(bool ueberweisung, const QDateTime& erstellt)
{
    return (ueberweisung ? QStringLiteral("SEPA_UEBERWEISUNG_") : QStringLiteral("SEPA_LASTSCHRIFT_"))
        + erstellZeit(erstellt).remove(u':') + QStringLiteral(".XML");
}

Dokument erstellen(const std::vector<Zahlung>& zahlungen, const Kopf& kopf, const BankNummer& bankNr)
{
    const bool trf = kopf.ueberweisung;
    const bool neu = kopf.version == Version::Iso2019;
    std::vector<Texte> texteListe;
    texteListe.reserve(zahlungen.size());
    qint64 gesamt = 0;
    for (const Zahlung& z : zahlungen) {
        texteListe.push_back(texte(z));
        pruefen(z, texteListe.back(), trf, kopf.version);
        gesamt += texteListe.back().cent;
    }

    // A group: a run of payments with the same own BIC and IBAN (and code).
    struct Gruppe {
        size_t von = 0, bis = 0;
        qint64 cent = 0;
    };
    std::vector<Gruppe> gruppen;
    auto gleich = [&](const Zahlung& a, const Zahlung& b) {
        return a.ageberBic == b.ageberBic && a.ageberIban == b.ageberIban && (trf || a.sepaManArt == b.sepaManArt);
    };
    for (size_t i = 0; i < zahlungen.size(); ++i) {
        if (gruppen.empty() || !gleich(zahlungen[gruppen.back().von], zahlungen[i]))
            gruppen.push_back({i, i, 0});
        gruppen.back().bis = i + 1;
        gruppen.back().cent += texteListe[i].cent;
    }

    const QString msgId = nachrichtenId(kopf);
    Zeilen x(zahlungen.size());
    x.zeile(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const QString ns = namensraum(trf, kopf.version);
    const QString xsd = u' ' + nachricht(trf, kopf.version) + QStringLiteral(".xsd");
    x.zeile(QStringLiteral("<Document xmlns=\"") + ns
            + QStringLiteral("\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"") + ns + xsd
            + QStringLiteral("\">"));
    // The bank of an account: its BIC; without one (2019 versions only) the
    // agent is named "NOTPROVIDED" where the message demands it, else left out.
    auto kreditinstitut = [&](const char* agent, const QString& bic, bool pflicht) {
        if (bic.isEmpty() && !pflicht)
            return;
        x.auf(agent);
        x.auf("FinInstnId");
        if (!neu) {
            x.blatt("BIC", bic);
        } else if (!bic.isEmpty()) {
            x.blatt("BICFI", bic);
        } else {
            x.auf("Othr");
            x.blatt("Id", QStringLiteral("NOTPROVIDED"));
            x.zu("Othr");
        }
        x.zu("FinInstnId");
        x.zu(agent);
    };
    const char* wurzel = trf ? "CstmrCdtTrfInitn" : "CstmrDrctDbtInitn";
    x.auf(wurzel);
    x.auf("GrpHdr");
    x.blatt("MsgId", msgId);
    x.blatt("CreDtTm", erstellZeit(kopf.erstellt));
    x.blatt("NbOfTxs", QString::number(zahlungen.size()));
    x.blatt("CtrlSum", betragText(gesamt));
    x.auf("InitgPty");
    QString initiator = SEPAZeichenErsetzen(kopf.initiator, 70, false);
    // The banks of today want the submitter named: without an administrator's
    // name the holder of the first own account submits. The schema allows no
    // empty name; the 2009 file stays without one.
    if (initiator.isEmpty() && neu && !texteListe.empty())
        initiator = texteListe.front().ageber;
    if (!initiator.isEmpty())
        x.blatt("Nm", initiator);
    x.zu("InitgPty");
    x.zu("GrpHdr");

    Dokument d;
    int zaehler = 0;
    for (size_t g = 0; g < gruppen.size(); ++g) {
        const Gruppe& gr = gruppen[g];
        const Zahlung& erste = zahlungen[gr.von];
        const Texte& et = texteListe[gr.von];
        const QString bank = bankNr ? bankNr(erste.ageberBic, erste.ageberIban) : QString();
        x.auf("PmtInf");
        x.blatt("PmtInfId", msgId + u'/' + bank + u'-' + QString::number(g + 1));
        x.blatt("PmtMtd", trf ? QStringLiteral("TRF") : QStringLiteral("DD"));
        x.blatt("NbOfTxs", QString::number(gr.bis - gr.von));
        x.blatt("CtrlSum", betragText(gr.cent));
        x.auf("PmtTpInf");
        if (trf)
            x.blatt("InstrPrty", QStringLiteral("NORM"));
        x.auf("SvcLvl");
        x.blatt("Cd", QStringLiteral("SEPA"));
        x.zu("SvcLvl");
        if (!trf) {
            x.auf("LclInstrm");
            x.blatt("Cd", kopf.b2b ? QStringLiteral("B2B") : QStringLiteral("CORE"));
            x.zu("LclInstrm");
            x.blatt("SeqTp", sequenzTyp(erste.sepaManArt));
        }
        x.zu("PmtTpInf");
        if (trf && neu) {
            x.auf("ReqdExctnDt");
            x.blatt("Dt", datumText(kopf.datum));
            x.zu("ReqdExctnDt");
        } else {
            x.blatt(trf ? "ReqdExctnDt" : "ReqdColltnDt", datumText(kopf.datum));
        }
        x.auf(trf ? "Dbtr" : "Cdtr");
        x.blatt("Nm", et.ageber);
        x.zu(trf ? "Dbtr" : "Cdtr");
        x.auf(trf ? "DbtrAcct" : "CdtrAcct");
        x.auf("Id");
        x.blatt("IBAN", et.ageberIban);
        x.zu("Id");
        x.blatt("Ccy", QStringLiteral("EUR"));
        x.zu(trf ? "DbtrAcct" : "CdtrAcct");
        kreditinstitut(trf ? "DbtrAgt" : "CdtrAgt", et.ageberBic, true);
        x.blatt("ChrgBr", QStringLiteral("SLEV"));
        // No empty part in a reference of the 2019 versions: the banks refuse "//".
        const QString e2eStamm = msgId + u'/' + (neu && bank.isEmpty() ? QString() : bank + u'/');

        for (size_t i = gr.von; i < gr.bis; ++i) {
            const Zahlung& z = zahlungen[i];
            const Texte& t = texteListe[i];
            const qint64 c = t.cent;
            x.auf(trf ? "CdtTrfTxInf" : "DrctDbtTxInf");
            x.auf("PmtId");
            x.blatt("EndToEndId", e2eStamm + QString::number(zaehler++));
            x.zu("PmtId");
            if (trf) {
                x.auf("Amt");
                x.betrag("InstdAmt", c);
                x.zu("Amt");
            } else {
                x.betrag("InstdAmt", c);
                x.auf("DrctDbtTx");
                x.auf("MndtRltdInf");
                x.blatt("MndtId", t.mandatId);
                x.blatt("DtOfSgntr", datumText(z.mandatDatum));
                x.blatt("AmdmntInd", QStringLiteral("false"));
                x.zu("MndtRltdInf");
                x.auf("CdtrSchmeId");
                x.auf("Id");
                x.auf("PrvtId");
                x.auf("Othr");
                x.blatt("Id", t.creditorId);
                x.auf("SchmeNm");
                x.blatt("Prtry", QStringLiteral("SEPA"));
                x.zu("SchmeNm");
                x.zu("Othr");
                x.zu("PrvtId");
                x.zu("Id");
                x.zu("CdtrSchmeId");
                x.zu("DrctDbtTx");
            }
            kreditinstitut(trf ? "CdtrAgt" : "DbtrAgt", t.empfBic, !trf);
            x.auf(trf ? "Cdtr" : "Dbtr");
            x.blatt("Nm", t.empf);
            x.zu(trf ? "Cdtr" : "Dbtr");
            x.auf(trf ? "CdtrAcct" : "DbtrAcct");
            x.auf("Id");
            x.blatt("IBAN", t.empfIban);
            x.zu("Id");
            x.zu(trf ? "CdtrAcct" : "DbtrAcct");
            // The schema wants no empty remittance text.
            if (!t.vzweck.isEmpty()) {
                x.auf("RmtInf");
                x.blatt("Ustrd", t.vzweck);
                x.zu("RmtInf");
            }
            x.zu(trf ? "CdtTrfTxInf" : "DrctDbtTxInf");
            ++d.anzahl;
            d.cent += c;
        }
        x.zu("PmtInf");
    }
    x.zu(wurzel);
    x.zu("Document");
    d.xml = x.bytes();
    return d;
}

QStringList stagingFelder()
{
    return {QStringLiteral("BETRAG"),     QStringLiteral("AGEBER"),      QStringLiteral("AGEBERBIC"),
            QStringLiteral("AGEBERIBAN"), QStringLiteral("EMPF"),        QStringLiteral("EMPFBIC"),
            QStringLiteral("EMPFIBAN"),   QStringLiteral("VZWECK"),      QStringLiteral("MANDAT_ID"),
            QStringLiteral("MANDAT_DATE"), QStringLiteral("CreditorID"), QStringLiteral("ONR"),
            QStringLiteral("KNR"),        QStringLiteral("SEPA_MAN_ART"), QStringLiteral("SORT")};
}

void stagingOeffnen(Dataset& staging)
{
    staging.close();
    staging.defineFields(stagingFelder());
    staging.open();
}

void anhaengen(Dataset& s, const Zahlung& z)
{
    if (!s.isOpen())
        stagingOeffnen(s);
    s.append();
    s.setValue(QStringLiteral("BETRAG"), z.betrag);
    s.setValue(QStringLiteral("AGEBER"), z.ageber.left(70));
    s.setValue(QStringLiteral("AGEBERBIC"), z.ageberBic.left(11));
    s.setValue(QStringLiteral("AGEBERIBAN"), z.ageberIban.left(34));
    s.setValue(QStringLiteral("EMPF"), z.empf.left(70));
    s.setValue(QStringLiteral("EMPFBIC"), z.empfBic.left(11));
    s.setValue(QStringLiteral("EMPFIBAN"), z.empfIban.left(34));
    s.setValue(QStringLiteral("VZWECK"), z.vzweck.left(140));
    s.setValue(QStringLiteral("MANDAT_ID"), z.mandatId.left(35));
    s.setValue(QStringLiteral("MANDAT_DATE"), z.mandatDatum.isValid() ? QVariant(z.mandatDatum) : QVariant());
    s.setValue(QStringLiteral("CreditorID"), z.creditorId.left(18));
    s.setValue(QStringLiteral("ONR"), z.onr);
    s.setValue(QStringLiteral("KNR"), z.knr);
    s.setValue(QStringLiteral("SEPA_MAN_ART"), z.sepaManArt);
    s.setValue(QStringLiteral("SORT"), z.sort.left(60));
    s.post();
}

std::vector<Zahlung> lesen(const Dataset& s)
{
    std::vector<Zahlung> out;
    if (!s.isOpen())
        return out;
    out.reserve(size_t(s.recordCount()));
    auto t = [&s](int r, const char* f) { return s.value(r, QLatin1String(f)).toString().trimmed(); };
    for (int r = 0; r < s.recordCount(); ++r) {
        Zahlung z;
        z.betrag = s.value(r, QStringLiteral("BETRAG")).toDouble();
        z.ageber = t(r, "AGEBER");
        z.ageberBic = t(r, "AGEBERBIC");
        z.ageberIban = t(r, "AGEBERIBAN");
        z.empf = t(r, "EMPF");
        z.empfBic = t(r, "EMPFBIC");
        z.empfIban = t(r, "EMPFIBAN");
        z.vzweck = t(r, "VZWECK");
        z.mandatId = t(r, "MANDAT_ID");
        z.mandatDatum = s.value(r, QStringLiteral("MANDAT_DATE")).toDate();
        z.creditorId = t(r, "CreditorID");
        z.onr = s.value(r, QStringLiteral("ONR")).toInt();
        z.knr = s.value(r, QStringLiteral("KNR")).toInt();
        const QVariant art = s.value(r, QStringLiteral("SEPA_MAN_ART"));
        z.sepaManArt = art.isNull() ? 1 : art.toInt();
        z.sort = t(r, "SORT");
        out.push_back(std::move(z));
    }
    return out;
}

void zurueckschreiben(Dataset& staging, const std::vector<Zahlung>& zahlungen)
{
    stagingOeffnen(staging);
    for (const Zahlung& z : zahlungen)
        anhaengen(staging, z);
    if (!zahlungen.empty())
        staging.first();
}

bool WriteSEPAXML(Dataset& staging, Database& db, const QString& ordner, bool ueberweisung, QStringList& mandatListe,
                  int laufNr, const QDate& datum, const Optionen& o)
{
    std::vector<Zahlung> zahlungen = lesen(staging);
    const bool ok = schreiben(zahlungen, db, ordner, ueberweisung, mandatListe, laufNr, datum, o);
    // The staging rows keep their codes and sort keys, in the order of the file.
    if (!ueberweisung && !zahlungen.empty())
        zurueckschreiben(staging, zahlungen);
    return ok;
}

bool schreiben(std::vector<Zahlung>& zahlungen, Database& db, const QString& ordner, bool ueberweisung,
               QStringList& mandatListe, int laufNr, const QDate& datum, const Optionen& o)
{
    try {
        if (zahlungen.empty()) {
            MsgDlg(kMsgListeLeer, MsgKind::Information);
            return false;
        }
        int anzahl = 0;
        qint64 gesamt = 0;
        for (const Zahlung& z : zahlungen) {
            gesamt += cent(z.betrag);
            ++anzahl;
        }
        if (!ueberweisung)
            mandatListe << Sequenzen(zahlungen, mandatStatus(db));

        Kopf kopf;
        kopf.ueberweisung = ueberweisung;
        kopf.erstellt = o.jetzt.isValid() ? o.jetzt : QDateTime::currentDateTime();
        kopf.laufNr = laufNr;
        kopf.datum = datum;
        kopf.initiator = o.initiator ? *o.initiator
                                     : (Vars ? Vars->VerwName.trimmed() + u' ' + Vars->VerwFirma.trimmed() : QString());
        kopf.b2b = o.b2b ? *o.b2b : voreinstellungen().LastschKey == 0;
        kopf.version = o.version ? *o.version : version(db);
        const Dokument d = erstellen(zahlungen, kopf, [&db](const QString& bic, const QString& iban) {
            return BankNrAusBICIBAN(db, bic, iban);
        });
        if (d.anzahl != anzahl || d.cent != gesamt)
            return false;
        if (o.pruefung && o.zahlungsdatei) {
            *o.pruefung = std::async(std::launch::async, [xml = d.xml, n = nachricht(ueberweisung, kopf.version)] {
                return SEPADateipruefung::ersterFehler(xml, n);
            });
        } else if (const QString fehler = SEPADateipruefung::ersterFehler(d.xml, nachricht(ueberweisung, kopf.version));
                   !fehler.isEmpty()) {
            throw Fehler(fehler);
        }

        const QString pfad = QDir(ordner).filePath(dateiName(ueberweisung, kopf.erstellt));
        if (o.zahlungsdatei) {
            if (!o.zahlungsdatei->vorbereiten(pfad, d.xml)) {
                MsgDlg(nichtGespeichertText(ordner), MsgKind::Information);
                return false;
            }
            return true;
        }
        FileWrite::PendingFile eigene;
        FileWrite::PendingFile& datei = o.ausstehend ? *o.ausstehend : eigene;
        if (!datei.prepare(pfad, d.xml) || (!o.ausstehend && !datei.commit())) {
            MsgDlg(nichtGespeichertText(ordner), MsgKind::Information);
            return false;
        }
        return true;
    } catch (const Fehler& e) {
        MsgDlg(kMsgFehler + e.text(), MsgKind::Information);
    } catch (const DbError& e) {
        MsgDlg(kMsgFehler + e.message(), MsgKind::Information);
    } catch (const std::exception& e) {
        MsgDlg(kMsgFehler + QString::fromUtf8(e.what()), MsgKind::Information);
    }
    return false;
}
}
