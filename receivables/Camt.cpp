#include "receivables/Camt.h"
#include "core/FormatBibliothek.h"
#include "core/Money.h"

#include <initializer_list>

namespace domv::Camt {

namespace {

const QString kNichtsEingelesen = QStringLiteral(" Aus dieser Datei wurden keine Umsätze eingelesen.");

// An element of the document read; false when it is not there.
struct Knoten {
    const XmlDokument* d = nullptr;
    int i = -1;
    explicit operator bool() const { return i >= 0; }
    const XmlDokument::Element& e() const { return d->elemente[size_t(i)]; }
    bool heisst(const char* name) const { return d->namen[e().name] == name; }
};

// The first child element of that local name, wherever it stands among the others.
Knoten kind(Knoten n, const char* name)
{
    if (!n)
        return {};
    for (int c = n.e().erstesKind; c >= 0; c = n.d->elemente[size_t(c)].naechstes)
        if (Knoten k{n.d, c}; k.heisst(name))
            return k;
    return {};
}

template <class F>
void jedesKind(Knoten n, const char* name, F f)
{
    if (!n)
        return;
    for (int c = n.e().erstesKind; c >= 0; c = n.d->elemente[size_t(c)].naechstes)
        if (Knoten k{n.d, c}; k.heisst(name))
            f(k);
}

Knoten pfad(Knoten n, std::initializer_list<const char*> namen)
{
    for (const char* name : namen)
        n = kind(n, name);
    return n;
}

QString text(Knoten n)
{
    return n && n.e().textLaenge > 0 ? n.d->text(n.e()) : QString();
}

QString text(Knoten n, std::initializer_list<const char*> namen)
{
    return text(pfad(n, namen));
}

int zeileVon(Knoten n)
{
    return n ? n.e().zeile : 0;
}

QString ohneLeerzeichen(QString s)
{
    s.remove(u' ');
    return s.toUpper();
}

// "yyyy-mm-dd" at the start of a date or date-time; invalid otherwise.
QDate datumAusText(const QString& t)
{
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return {};
    bool j = false, m = false, d = false;
    const QDate datum(QStringView(t).mid(0, 4).toInt(&j), QStringView(t).mid(5, 2).toInt(&m), QStringView(t).mid(8, 2).toInt(&d));
    return j && m && d ? datum : QDate();
}

// The date of a choice of date and date-time (BookgDt, ValDt, Bal/Dt).
QString datumsText(Knoten n)
{
    const QString t = text(n, {"Dt"});
    return t.isEmpty() ? text(n, {"DtTm"}) : t;
}

// Reads the files of one document and names what cannot be read.
class Leser {
public:
    Leser(const QString& name, int land)
        : m_name(name)
        , m_land(land)
    {
    }

    Nachricht lesen(const QByteArray& xml);

private:
    [[noreturn]] void fehler(const QString& text) const { throw MT940Fehler(text + kNichtsEingelesen); }
    // was(): what the amount or date is, for the message (made only then).
    template <class Was>
    double betrag(Knoten amt, const Was& was) const;
    template <class Was>
    QDate datum(Knoten n, const Was& was) const;
    Auszug auszugLesen(Knoten s) const;
    Eintrag eintragLesen(Knoten n, const Auszug& a, const QDate& tag) const;
    Posten postenLesen(Knoten tx, const Eintrag& e, const Auszug& a) const;
    QString wo(Knoten n) const
    {
        return QStringLiteral("in Zeile %1 der Datei %2").arg(zeileVon(n)).arg(m_name);
    }

    QString m_name;
    int m_land;
};

template <class Was>
double Leser::betrag(Knoten amt, const Was& was) const
{
    const QString t = text(amt);
    double wert = 0.0;
    switch (betragLesen(t, wert)) {
    case Betrag::Gelesen:
        return wert;
    case Betrag::Fehlt:
        fehler(QStringLiteral("%1 %2 fehlt.").arg(was(), wo(amt)));
    case Betrag::ZuVieleStellen:
        fehler(QStringLiteral("%1 %2 hat mehr als zwei Nachkommastellen: \"%3\".").arg(was(), wo(amt), t));
    case Betrag::Ungueltig:
        break;
    }
    fehler(QStringLiteral("%1 %2 kann nicht gelesen werden (erlaubt sind Ziffern mit höchstens einem Dezimalpunkt, "
                          "höchstens 15 Ziffern): \"%3\".")
               .arg(was(), wo(amt), t));
}

template <class Was>
QDate Leser::datum(Knoten n, const Was& was) const
{
    if (!n)
        return {};
    const QString t = datumsText(n);
    if (t.isEmpty())
        return {};
    const QDate d = datumAusText(t);
    if (!d.isValid())
        fehler(QStringLiteral("%1 %2 kann nicht gelesen werden: \"%3\".").arg(was(), wo(n), t));
    return d;
}

bool istRueckgabe(const QString& prtry, const QString& iso)
{
    return prtry.contains(QLatin1String("+109")) || prtry.contains(QLatin1String("+159")) || iso.endsWith(QLatin1String("/UPDD"))
        || iso.endsWith(QLatin1String("/PRDD")) || iso.endsWith(QLatin1String("/RRTN"));
}

QString isoCode(Knoten bkTxCd)
{
    Knoten domn = kind(bkTxCd, "Domn");
    if (!domn)
        return {};
    return text(domn, {"Cd"}) + u'/' + text(domn, {"Fmly", "Cd"}) + u'/' + text(domn, {"Fmly", "SubFmlyCd"});
}

// A party of the related parties: its name directly or under Pty (version 08).
Knoten partei(Knoten pties, const char* wer)
{
    Knoten x = kind(pties, wer);
    Knoten pty = kind(x, "Pty");
    return pty ? pty : x;
}

Partei parteiLesen(Knoten pties, Knoten agts, const char* wer, const char* konto, const char* agent)
{
    Partei p;
    p.name = text(partei(pties, wer), {"Nm"});
    Knoten acct = kind(kind(pties, konto), "Id");
    p.iban = ohneLeerzeichen(text(acct, {"IBAN"}));
    if (p.iban.isEmpty())
        p.konto = text(acct, {"Othr", "Id"});
    Knoten fin = pfad(agts, {agent, "FinInstnId"});
    p.bic = text(fin, {"BICFI"});
    if (p.bic.isEmpty())
        p.bic = text(fin, {"BIC"});
    p.bic = ohneLeerzeichen(p.bic);
    return p;
}

Posten Leser::postenLesen(Knoten tx, const Eintrag& e, const Auszug& a) const
{
    Posten p;
    p.zeile = zeileVon(tx);
    Knoten amt = kind(tx, "Amt");
    if (!amt)
        amt = pfad(tx, {"AmtDtls", "TxAmt", "Amt"});
    if (!amt)
        amt = pfad(tx, {"AmtDtls", "InstdAmt", "Amt"});
    if (amt) {
        p.betrag = betrag(amt, [&] { return QStringLiteral("Der Betrag eines Einzelpostens der Buchung %1").arg(e.nummer); });
        p.mitBetrag = true;
    }
    const QString richtung = text(tx, {"CdtDbtInd"});
    p.sh = richtung == QLatin1String("DBIT") ? QStringLiteral("S") : richtung == QLatin1String("CRDT") ? QStringLiteral("H") : e.sh;
    Knoten refs = kind(tx, "Refs");
    p.endToEndId = text(refs, {"EndToEndId"});
    if (p.endToEndId.compare(QLatin1String("NOTPROVIDED"), Qt::CaseInsensitive) == 0)
        p.endToEndId.clear();
    p.mandat = text(refs, {"MndtId"});
    p.bankReferenz = text(refs, {"AcctSvcrRef"});
    Knoten bkTxCd = kind(tx, "BkTxCd");
    p.prtryCode = text(bkTxCd, {"Prtry", "Cd"});
    p.isoCode = isoCode(bkTxCd);
    Knoten rsn = pfad(tx, {"RtrInf", "Rsn"});
    p.rueckgabegrund = text(rsn, {"Cd"});
    if (p.rueckgabegrund.isEmpty())
        p.rueckgabegrund = text(rsn, {"Prtry"});
    p.zusatz = text(tx, {"AddtlTxInf"});

    Knoten pties = kind(tx, "RltdPties");
    Knoten agts = kind(tx, "RltdAgts");
    const Partei dbtr = parteiLesen(pties, agts, "Dbtr", "DbtrAcct", "DbtrAgt");
    const Partei cdtr = parteiLesen(pties, agts, "Cdtr", "CdtrAcct", "CdtrAgt");
    // The other party is the one that is not the administered account; else the
    // payer of a credit and the payee of a debit, turned for a reversal or a
    // return, which come back from the party of the original transaction.
    const QString eigene = a.konto.iban;
    bool schuldner;
    if (!eigene.isEmpty() && cdtr.iban == eigene && !dbtr.leer())
        schuldner = true;
    else if (!eigene.isEmpty() && dbtr.iban == eigene && !cdtr.leer())
        schuldner = false;
    else {
        const bool umgekehrt = e.storno || !p.rueckgabegrund.isEmpty() || istRueckgabe(p.prtryCode, p.isoCode)
                               || istRueckgabe(e.prtryCode, e.isoCode);
        schuldner = (p.sh == QLatin1String("H")) != umgekehrt;
        if ((schuldner ? dbtr : cdtr).leer() && !(schuldner ? cdtr : dbtr).leer())
            schuldner = !schuldner;
    }
    p.gegenseite = schuldner ? dbtr : cdtr;
    p.abwAuftraggeber = text(partei(pties, "UltmtDbtr"), {"Nm"});
    p.abwEmpfaenger = text(partei(pties, "UltmtCdtr"), {"Nm"});
    if (p.gegenseite.name.isEmpty())
        p.gegenseite.name = schuldner ? p.abwAuftraggeber : p.abwEmpfaenger;
    Knoten cdtrId = kind(partei(pties, "Cdtr"), "Id");
    p.glaeubigerId = text(cdtrId, {"PrvtId", "Othr", "Id"});
    if (p.glaeubigerId.isEmpty())
        p.glaeubigerId = text(cdtrId, {"OrgId", "Othr", "Id"});

    jedesKind(tx, "RmtInf", [&](Knoten rmt) {
        jedesKind(rmt, "Ustrd", [&](Knoten u) {
            const QString t = text(u);
            if (!t.isEmpty())
                p.verwendungszweck << t;
        });
        jedesKind(rmt, "Strd", [&](Knoten s) {
            const QString t = text(s, {"CdtrRefInf", "Ref"});
            if (!t.isEmpty())
                p.verwendungszweck << t;
        });
    });
    return p;
}

Eintrag Leser::eintragLesen(Knoten n, const Auszug& a, const QDate& tag) const
{
    Eintrag e;
    e.zeile = zeileVon(n);
    e.nummer = int(a.eintraege.size()) + 1;
    const auto welche = [&] { return QStringLiteral("der Buchung %1 des Kontoauszugs %2").arg(e.nummer).arg(a.nummer); };
    Knoten amt = kind(n, "Amt");
    if (!amt)
        fehler(QStringLiteral("Der Betrag %1 %2 fehlt.").arg(welche(), wo(n)));
    e.betrag = betrag(amt, [&] { return QStringLiteral("Der Betrag ") + welche(); });
    const QString richtung = text(n, {"CdtDbtInd"});
    if (richtung == QLatin1String("DBIT"))
        e.sh = QStringLiteral("S");
    else if (richtung == QLatin1String("CRDT"))
        e.sh = QStringLiteral("H");
    else
        fehler(QStringLiteral("Das Soll/Haben-Kennzeichen (CdtDbtInd) %1 %2 fehlt oder ist ungültig: \"%3\".")
                   .arg(welche(), wo(n), richtung));
    const QString storno = text(n, {"RvslInd"});
    e.storno = storno == QLatin1String("true") || storno == QLatin1String("1");
    Knoten sts = kind(n, "Sts");
    e.status = text(sts, {"Cd"});
    if (e.status.isEmpty())
        e.status = text(sts, {"Prtry"});
    if (e.status.isEmpty())
        e.status = text(sts);
    e.status = e.status.toUpper();
    const QDate buchung = datum(kind(n, "BookgDt"), [&] { return QStringLiteral("Das Buchungsdatum ") + welche(); });
    const QDate valuta = datum(kind(n, "ValDt"), [&] { return QStringLiteral("Das Valutadatum ") + welche(); });
    e.datum = buchung.isValid() ? buchung : valuta.isValid() ? valuta : tag;
    e.bankReferenz = text(n, {"AcctSvcrRef"});
    Knoten bkTxCd = kind(n, "BkTxCd");
    e.prtryCode = text(bkTxCd, {"Prtry", "Cd"});
    e.isoCode = isoCode(bkTxCd);
    e.zusatz = text(n, {"AddtlNtryInf"});
    jedesKind(n, "NtryDtls", [&](Knoten dtls) {
        if (Knoten btch = kind(dtls, "Btch"); btch && e.anzahl == 0) {
            e.anzahl = text(btch, {"NbOfTxs"}).toInt();
            e.sammlerReferenz = text(btch, {"PmtInfId"});
            if (e.sammlerReferenz.isEmpty())
                e.sammlerReferenz = text(btch, {"MsgId"});
        }
        jedesKind(dtls, "TxDtls", [&](Knoten tx) { e.posten << postenLesen(tx, e, a); });
    });
    return e;
}

Auszug Leser::auszugLesen(Knoten s) const
{
    Auszug a;
    a.zeile = zeileVon(s);
    a.id = text(s, {"Id"});
    a.nummer = text(s, {"ElctrncSeqNb"});
    if (a.nummer.isEmpty())
        a.nummer = text(s, {"LglSeqNb"});
    if (a.nummer.isEmpty())
        a.nummer = a.id;
    Knoten id = pfad(s, {"Acct", "Id"});
    QString konto = ohneLeerzeichen(text(id, {"IBAN"}));
    if (konto.isEmpty())
        konto = text(id, {"Othr", "Id"});
    a.konto = MT940::KontoZeileLesen(QStringLiteral(":25:") + konto, m_land);
    if (!a.konto.gelesen)
        a.konto.konto = konto;
    jedesKind(s, "Bal", [&](Knoten b) {
        Saldo saldo;
        Knoten tp = pfad(b, {"Tp", "CdOrPrtry"});
        saldo.art = text(tp, {"Cd"});
        if (saldo.art.isEmpty())
            saldo.art = text(tp, {"Prtry"});
        saldo.betrag = betrag(kind(b, "Amt"), [&] { return QStringLiteral("Der Saldo %1 des Kontoauszugs %2").arg(saldo.art, a.nummer); });
        // A balance without its direction is a credit balance.
        if (text(b, {"CdtDbtInd"}) == QLatin1String("DBIT"))
            saldo.betrag = -saldo.betrag;
        saldo.datum = datum(kind(b, "Dt"), [&] { return QStringLiteral("Das Datum des Saldos %1 des Kontoauszugs %2").arg(saldo.art, a.nummer); });
        a.salden << saldo;
    });
    // An entry without dates is of the statement's day.
    QDate tag;
    if (const std::optional<Saldo> schluss = a.schluss())
        tag = schluss->datum;
    if (!tag.isValid())
        tag = datumAusText(text(s, {"FrToDt", "ToDtTm"}));
    if (!tag.isValid())
        tag = datumAusText(text(s, {"CreDtTm"}));
    jedesKind(s, "Ntry", [&](Knoten n) { a.eintraege << eintragLesen(n, a, tag); });
    return a;
}

Nachricht Leser::lesen(const QByteArray& xml)
{
    const XmlDokument d = formatBibliothek().xmlLesen(xml, false);
    if (!d.gelesen && d.zeile > 0)
        fehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden: ihr XML ist in Zeile %2 unvollständig oder beschädigt.")
                   .arg(m_name)
                   .arg(d.zeile));
    if (!d.gelesen)
        fehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(m_name, d.grund));
    const Knoten wurzel{&d, 0};
    const QString& ns = d.namensraum;
    const std::optional<Fassung> f = fassung(ns);
    if (!f)
        fehler(QStringLiteral("Die Datei %1 ist keine camt-Nachricht, die gelesen werden kann (Namensraum \"%2\"). Gelesen "
                              "werden camt.052, camt.053 und camt.054 in den Fassungen 02, 04 und 08.")
                   .arg(m_name, ns.isEmpty() ? QStringLiteral("keiner") : ns));
    Nachricht m;
    m.fassung = *f;
    m.name = m_name;
    const char* nachricht = f->art == Art::Auszug ? "BkToCstmrStmt" : f->art == Art::Bericht ? "BkToCstmrAcctRpt" : "BkToCstmrDbtCdtNtfctn";
    const char* teil = f->art == Art::Auszug ? "Stmt" : f->art == Art::Bericht ? "Rpt" : "Ntfctn";
    Knoten inhalt = wurzel.heisst("Document") ? kind(wurzel, nachricht) : wurzel;
    jedesKind(inhalt, teil, [&](Knoten s) { m.auszuege << auszugLesen(s); });
    if (m.auszuege.isEmpty())
        fehler(QStringLiteral("Die Datei %1 (%2) enthält kein Element \"%3\" und damit keine Umsätze.")
                   .arg(m_name, f->text(), QLatin1String(teil)));
    return m;
}

}

QString Fassung::text() const
{
    const int n = art == Art::Bericht ? 52 : art == Art::Auszug ? 53 : 54;
    return QStringLiteral("camt.%1.001.%2").arg(n, 3, 10, QLatin1Char('0')).arg(version, 2, 10, QLatin1Char('0'));
}

std::optional<Fassung> fassung(const QString& namensraum)
{
    static const QString kVor = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.05");
    if (namensraum.size() != kVor.size() + 8 || !namensraum.startsWith(kVor))
        return std::nullopt;
    const QStringView rest = QStringView(namensraum).mid(kVor.size()); // "3.001.08"
    if (rest.mid(1, 5) != QLatin1String(".001."))
        return std::nullopt;
    Fassung f;
    switch (rest[0].unicode()) {
    case u'2':
        f.art = Art::Bericht;
        break;
    case u'3':
        f.art = Art::Auszug;
        break;
    case u'4':
        f.art = Art::Mitteilung;
        break;
    default:
        return std::nullopt;
    }
    const QStringView v = rest.mid(6);
    if (v != QLatin1String("02") && v != QLatin1String("04") && v != QLatin1String("08"))
        return std::nullopt;
    f.version = v.toInt();
    return f;
}

QString namensraum(const QByteArray& xml)
{
    return formatBibliothek().xmlLesen(xml, true).namensraum;
}

Betrag betragLesen(const QString& t0, double& wert)
{
    const QString t = t0.trimmed();
    if (t.isEmpty())
        return Betrag::Fehlt;
    int ziffern = 0, punkte = 0, nachkomma = 0;
    bool ueberZwei = false;
    qsizetype punkt = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            if (punkte == 0) {
                ++ziffern;
            } else if (++nachkomma > 2) {
                if (c != u'0')
                    ueberZwei = true;
            } else {
                ++ziffern;
            }
        } else if (c == u'.') {
            ++punkte;
            punkt = i;
        } else {
            return Betrag::Ungueltig;
        }
    }
    if (punkte > 1 || ziffern == 0 || ziffern > 15)
        return Betrag::Ungueltig;
    if (ueberZwei)
        return Betrag::ZuVieleStellen;
    wert = Money::Round2((punkte ? t.left(punkt + std::min<qsizetype>(3, t.size() - punkt)) : t).toDouble());
    return Betrag::Gelesen;
}

QString Posten::zweck() const
{
    QStringList teile;
    if (!endToEndId.isEmpty())
        teile << QStringLiteral("EREF+") + endToEndId;
    if (!mandat.isEmpty())
        teile << QStringLiteral("MREF+") + mandat;
    if (!glaeubigerId.isEmpty())
        teile << QStringLiteral("CRED+") + glaeubigerId;
    const QString text = verwendungszweck.join(u' ');
    QStringList abweichend;
    if (!abwAuftraggeber.isEmpty())
        abweichend << QStringLiteral("ABWA+") + abwAuftraggeber;
    if (!abwEmpfaenger.isEmpty())
        abweichend << QStringLiteral("ABWE+") + abwEmpfaenger;
    if (teile.isEmpty() && abweichend.isEmpty())
        return text;
    if (!text.isEmpty())
        teile << QStringLiteral("SVWZ+") + text;
    return (teile + abweichend).join(u' ');
}

namespace {

// "NTRF+166+..." (the SWIFT code with N, the code, perhaps a supplement): the code.
int deutscherCode(const QString& c)
{
    if (c.size() < 8 || c[4] != u'+' || (c.size() > 8 && c[8] != u'+'))
        return -1;
    for (int i = 0; i < 4; ++i)
        if (c[i] < u'A' || c[i] > u'Z')
            return -1;
    for (int i = 5; i < 8; ++i)
        if (c[i] < u'0' || c[i] > u'9')
            return -1;
    return QStringView(c).mid(5, 3).toInt();
}

}

int gvcAusIso(const QString& isoCode, bool sammel, const QString& sh)
{
    const QStringList t = isoCode.split(u'/');
    if (t.size() != 3)
        return 0;
    const QString &domaene = t[0], &familie = t[1], &unter = t[2];
    const bool haben = sh == QLatin1String("H");
    if (unter == QLatin1String("CHRG"))
        return 808;
    if (unter == QLatin1String("CWDL") && (familie == QLatin1String("CNTR") || familie == QLatin1String("CCRD")))
        return 82;
    if (unter == QLatin1String("CDPT") && familie == QLatin1String("CNTR"))
        return 83;
    if (domaene != QLatin1String("PMNT"))
        return 0;
    if (familie == QLatin1String("RCDT")) {
        if (!haben)
            return 0;
        if (unter == QLatin1String("STDO"))
            return 152;
        if (unter == QLatin1String("SALA"))
            return 153;
        return 166;
    }
    if (familie == QLatin1String("ICDT")) {
        if (unter == QLatin1String("RRTN"))
            return 159;
        if (haben)
            return 0;
        if (sammel)
            return 191;
        return unter == QLatin1String("STDO") ? 117 : 116;
    }
    if (familie == QLatin1String("IDDT")) {
        if (!haben || unter == QLatin1String("UPDD") || unter == QLatin1String("PRDD"))
            return 109;
        return sammel ? 192 : 171;
    }
    if (familie == QLatin1String("RDDT")) {
        if (haben || unter == QLatin1String("UPDD") || unter == QLatin1String("PRDD"))
            return 0;
        return unter == QLatin1String("BBDD") ? 104 : 105;
    }
    return 0;
}

int Eintrag::gvc() const
{
    for (const QString* c : {&prtryCode, posten.isEmpty() ? nullptr : &posten.first().prtryCode})
        if (c && deutscherCode(*c) >= 0)
            return deutscherCode(*c);
    for (const QString* c : {&isoCode, posten.isEmpty() ? nullptr : &posten.first().isoCode})
        if (c)
            if (const int g = gvcAusIso(*c, sammelbuchung(), sh))
                return g;
    if (!rueckgabegrund().isEmpty())
        return sh == QLatin1String("S") ? 109 : 159;
    return 0;
}

QString Eintrag::buchungstext() const
{
    if (!zusatz.isEmpty() || sammelbuchung() || posten.isEmpty())
        return zusatz;
    return posten.first().zusatz;
}

QString Eintrag::rueckgabegrund() const
{
    for (const Posten& p : posten)
        if (!p.rueckgabegrund.isEmpty())
            return p.rueckgabegrund;
    return {};
}

std::optional<Saldo> Auszug::anfang() const
{
    for (const char* art : {"OPBD", "PRCD"})
        for (const Saldo& s : salden)
            if (s.art == QLatin1String(art))
                return s;
    return std::nullopt;
}

std::optional<Saldo> Auszug::schluss() const
{
    for (const Saldo& s : salden)
        if (s.art == QLatin1String("CLBD"))
            return s;
    return std::nullopt;
}

Nachricht lesen(const QByteArray& xml, const QString& name, int land)
{
    return Leser(name, land).lesen(xml);
}

MT940::Details details(const Eintrag& e, const Auszug& a, int land)
{
    MT940::Details d;
    d.strukturiert = true;
    d.gvc = e.gvc();
    const QString buchungstext = e.buchungstext();
    d.umsInfo = QStringLiteral("%1 ").arg(d.gvc, 3, 10, QLatin1Char('0')) + buchungstext;
    QString zweck;
    if (e.sammelbuchung()) {
        if (!e.sammlerReferenz.isEmpty())
            zweck = QStringLiteral("KREF+") + e.sammlerReferenz;
    } else if (!e.posten.isEmpty()) {
        const Posten& p = e.posten.first();
        d.name = p.gegenseite.name;
        zweck = p.zweck();
        d.kundeBlz = p.gegenseite.bic;
        d.kundeKonto = MT940::kundeKontoLesen(p.gegenseite.iban.isEmpty() ? p.gegenseite.konto : p.gegenseite.iban, land);
    }
    d.zweck = MT940::ersterZweckteil(zweck, true, buchungstext, a.konto.konto);
    d.frueherName = d.name;
    d.frueherZweck = d.zweck;
    return d;
}

}
