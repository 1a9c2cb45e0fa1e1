#include "settlements/Kostendetail.h"

#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "reserves/IstVorauszahlungen.h"
#include "settlements/Abrechnungslauf.h"
#include "settlements/Abrechnungstabellen.h"

#include <algorithm>
#include <cmath>

namespace domv {

namespace {
double r2(double x) { return Money::Round2(x); }
bool gleich(double a, double b) { return std::fabs(a - b) < 0.0001; }
QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
// The heating-cost and special-levy rows: with zero positions suppressed, a row
// whose share or total is zero is left out.
bool zusatzzeileBehalten(const AbrKontext& k, double anteil, double gesamt)
{
    if (k.NullwerteUnterdruecken)
        return anteil != 0.0;
    if (k.NullPositionenUnterdruecken)
        return anteil != 0.0 && gesamt != 0.0;
    return true;
}
QString kurz(const QString& t, int breite) { return Abrechnungstabellen::kuerzen(t, breite); }
}

Kostendetail::Kostendetail(Database& db, TVars& vars, Abrechnungslauf& lauf)
    : m_db(db)
    , m_vars(vars)
    , m_lauf(lauf)
{
}

Kostendetail::Kostenkonto Kostendetail::kontoLesen(Database& db, int onr, int knr)
{
    // Read per person and account of a run: the statement stays prepared.
    Query& q = db.prepared(QStringLiteral("select KNR, KBEZ, KNRSTR, KKLASSE, KKSTNR, KBEW, KVERTEILUNG, RLPOS, FESTBPROZ, KWBRUTTO, OPBETRAG, MAW, "
                                          "KGESAMTMITNUML, KGESAMTMITNUMLNETTO, BHEIZ, IHEIZK, IHEIZEXT, KUSCHLNR1, KUSCHLNR2, KUSCHLPROZ1, KUSCHLPROZ2 "
                                          "from KONTEN where ONR = :ONR and KNR = :KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    Kostenkonto k;
    if (!q.next()) {
        q.close();
        return k;
    }
    k.KNR = q.value(0).toInt();
    k.KBEZ = q.value(1).toString().trimmed();
    k.KNRSTR = q.value(2).toString().trimmed();
    k.KKLASSE = q.value(3).toInt();
    k.KKSTNR = q.value(4).toInt();
    k.KBEW = q.value(5).toString().trimmed();
    k.KVERTEILUNG = q.value(6).toString().trimmed();
    k.RLPOS = q.isNull(7) ? -1 : q.value(7).toInt();
    k.FESTBPROZ = q.value(8).toDouble();
    k.KWBRUTTO = q.value(9).toDouble();
    k.OPBETRAG = q.value(10).toDouble();
    k.MAW = q.value(11).toDouble();
    k.KGESAMTMITNUML = q.value(12).toDouble();
    k.KGESAMTMITNUMLNETTO = q.value(13).toDouble();
    k.BHEIZ = q.value(14).toString().trimmed();
    k.IHEIZK = q.value(15).toInt();
    k.IHEIZEXT = q.value(16).toInt();
    k.KUSCHLNR1 = q.isNull(17) ? 0 : q.value(17).toInt();
    k.KUSCHLNR2 = q.isNull(18) ? 0 : q.value(18).toInt();
    k.KUSCHLPROZ1 = q.value(19).toInt();
    k.KUSCHLPROZ2 = q.value(20).toInt();
    q.close();
    return k;
}

QString Kostendetail::kname(const QString& kbez, int slot, double prozent)
{
    const int breite = Abrechnungstabellen::kBreiteKName;
    if (prozent >= 100)
        return kurz(kbez, breite);
    const QString zusatz = QStringLiteral(" (") + QString::number(slot) + QStringLiteral(") ") + formatFloat(QStringLiteral("0.00"), prozent)
        + QStringLiteral("%");
    return kbez.left(std::max(0, int(breite - zusatz.size()))) + zusatz;
}

bool Kostendetail::istWirtschaftsplan() const { return m_vars.AbrAuswArt == 4 || m_vars.AbrAuswArt == 5; }

bool Kostendetail::SchluesselAnteilig(const TVars& vars, int nr1, int proz1, int nr2, int proz2)
{
    auto artVon = [&vars](int nr) { return vars.Schluessel[size_t(nr < 1 || nr > 99 ? 1 : nr)].Art; };
    // An account whose first key carries nothing is settled by its second.
    if (proz1 <= 0)
        return proz2 > 0 && artVon(nr2) < 3;
    bool anteilig = artVon(nr1) < 3;
    if (anteilig && proz2 > 0)
        anteilig = artVon(nr2) < 3;
    return anteilig;
}

void Kostendetail::KostenkontoVerteilen()
{
    AbrKontext& k = m_lauf.kontext;
    k.SchluesselAnteilig = SchluesselAnteilig(m_vars, konto.KUSCHLNR1, konto.KUSCHLPROZ1, konto.KUSCHLNR2, konto.KUSCHLPROZ2);
    if (konto.KUSCHLPROZ1 > 0)
        NKDetailBerechnen(konto.KUSCHLNR1, 1, konto.KUSCHLPROZ1 / 100.0);
    if (konto.KUSCHLPROZ2 > 0)
        NKDetailBerechnen(konto.KUSCHLNR2, 2, konto.KUSCHLPROZ2 / 100.0);
}

QString Kostendetail::zurUmlageText() const
{
    const AbrKontext& k = m_lauf.kontext;
    return QStringLiteral("Zur Umlage auf Bewohner ") + person.NAME + QStringLiteral(" ") + person.VNAME + QStringLiteral(" (")
        + datum(k.PersonVon) + QStringLiteral(" bis ") + datum(k.PersonBis) + QStringLiteral(") bestimmte Kosten");
}

void Kostendetail::NKDetailBerechnen(int schluessel, int slot, double prozent)
{
    AbrKontext& k = m_lauf.kontext;
    const int art = m_vars.AbrAuswArt;
    const int hausArt = AktObjektArt;
    const bool deutschland = Land == 1;
    const bool oesterreich = Land == 2;
    const bool wipl = istWirtschaftsplan();
    const bool rlKonto = konto.RLPOS >= 0;
    const double P = prozent;
    Zeile z;

    z[Zeile::ONR] = m_vars.AktONR;
    z[Zeile::KNAME] = kname(konto.KBEZ, slot, P);
    z[Zeile::FESTBPROZ] = konto.FESTBPROZ;
    z[Zeile::KANRS] = kurz(konto.KNRSTR, 8);

    const int kNr = schluessel == 0 || schluessel == -1 || schluessel < -1 || schluessel > 99 ? 1 : schluessel;
    const TUmlageschluessel& key = m_vars.Schluessel[size_t(kNr)];
    const double T = key.Gesamt;
    const double S = double(k.Anteile[size_t(kNr)]);
    const int stellen = m_vars.AbrNachkommastellen;
    z[Zeile::SGESAMT] = m_vars.RoundTo(stellen, T);
    z[Zeile::SANTEIL] = m_vars.RoundTo(stellen, S);
    z[Zeile::KKLASSE] = konto.KKLASSE;
    z[Zeile::SEINH] = kurz(key.Einheit, 5);
    z[Zeile::SNAME] = kurz(key.Bezeichnung, 15);

    double kGesamt = 0.0, kBruttoGesamt = 0.0, kGesamtMitUml = 0.0;
    bool mitUmlGesetzt = false;
    const bool mietAbrMietshaus = art == 1 && hausArt == 0;
    if (wipl) {
        kGesamt = kBruttoGesamt = r2(P * konto.KWBRUTTO / 100);
    } else {
        if (!oesterreich) {
            if (k.PersonUst) {
                kGesamt = r2(P * konto.MAW / 100);
                kGesamtMitUml = mietAbrMietshaus ? r2(P * konto.KGESAMTMITNUMLNETTO / 100) : r2(P * konto.MAW / 100);
            } else {
                kGesamt = r2(P * konto.OPBETRAG / 100);
                kGesamtMitUml = mietAbrMietshaus ? r2(P * konto.KGESAMTMITNUML / 100) : r2(P * konto.OPBETRAG / 100);
            }
            mitUmlGesetzt = true;
        } else if (art >= 1 && art <= 3) {
            if (k.UstAusweisen) {
                if (!rlKonto) {
                    bool betriebskosten;
                    if (konto.KBEW != QStringLiteral("N"))
                        betriebskosten = konto.KKSTNR == 1;
                    else if (konto.BHEIZ == QStringLiteral("J") || konto.IHEIZK > 0)
                        betriebskosten = false;
                    else
                        betriebskosten = konto.IHEIZEXT < 1;
                    if (k.PersonUst)
                        k.PersonUstSatz = betriebskosten ? m_lauf.ATUstBKGewerblich : m_lauf.ATUstHKGewerblich;
                    else
                        k.PersonUstSatz = betriebskosten ? m_lauf.ATUstBKPrivat : m_lauf.ATUstHKPrivat;
                    kGesamt = P * konto.MAW / 100;
                } else {
                    k.PersonUstSatz = 0.0;
                    kGesamt = P * konto.OPBETRAG / 100;
                }
                k.GesNetto += kGesamt;
                z[Zeile::MWST1] = k.PersonUstSatz * 100;
            } else {
                z[Zeile::MWST1] = 0;
                k.PersonUstSatz = 0.0;
                kGesamt = r2(P * konto.OPBETRAG / 100);
                k.GesNetto += kGesamt;
            }
        }
        kBruttoGesamt = r2(P * konto.OPBETRAG / 100);
        if (art == 1 && key.Art == 3 && kGesamtMitUml == 0.0) {
            kGesamtMitUml = kGesamt;
            mitUmlGesetzt = true;
        }
    }

    // The allocation rule: a proportional share counts only for the person's
    // days, the other kinds already are the person's own.
    double kAnteil = 0.0, kBruttoAnteil = 0.0;
    if (T != 0.0) {
        double faktor = S / T;
        if (key.Art == 1 && k.PeriodenTage > 0)
            faktor *= double(k.PersonTage) / double(k.PeriodenTage);
        kAnteil = r2(kGesamt * faktor);
        kBruttoAnteil = r2(kBruttoGesamt * faktor);
    } else {
        // Nobody bears anything of a key without total: the person's share is 0,
        // gross as well.
        kAnteil = 0.0;
        kBruttoGesamt = 0.0;
        kBruttoAnteil = 0.0;
    }

    if (oesterreich && art >= 1 && art <= 3) {
        kBruttoAnteil = r2(kAnteil * (k.PersonUstSatz + 1));
        if (k.PersonUstSatz != 0.0) {
            if (gleich(k.PersonUstSatz, m_lauf.ATUstHKGewerblich))
                k.UstSatz1Summe += kBruttoAnteil - kAnteil;
            else
                k.UstSatz2Summe += kBruttoAnteil - kAnteil;
        }
    } else if (k.Seite && k.PersonUst && art != 3) {
        kAnteil = r2(kAnteil * (k.PersonUstSatz + 1));
    }

    personSpalten(z, false);

    z[Zeile::KKST] = konto.KKSTNR;
    if (konto.KKLASSE == 1)
        z[Zeile::EAR] = 1;
    else if (konto.KKLASSE == 19)
        z[Zeile::EAR] = 3;

    if ((art == 3 && hausArt == 1) || art == 4) {
        if (konto.KVERTEILUNG != QStringLiteral("N"))
            z[Zeile::ABRNR] = 2;
        else if (deutschland && rlKonto) {
            z[Zeile::ABRNR] = 0;
            z[Zeile::EAR] = 2;
        } else
            z[Zeile::ABRNR] = 1;
    } else if (deutschland && rlKonto) {
        z[Zeile::ABRNR] = 0;
        z[Zeile::EAR] = 2;
    } else {
        z[Zeile::ABRNR] = k.AbrNrLauf;
    }

    const int kkst = konto.KKSTNR;
    const bool mieterAbr = k.Seite && (art == 1 || art == 2);
    if (!oesterreich || wipl) {
        if (mieterAbr) {
            if (kkst == 1)
                k.BKAnteil += kAnteil;
            else
                k.HKAnteil += kAnteil;
        } else if (!(deutschland && (art == 2 || art == 3) && rlKonto)) {
            k.SumBrutto += kBruttoAnteil;
            k.SumUst += kBruttoAnteil - kAnteil;
            kAnteil = kBruttoAnteil;
        }
    } else if (art >= 1 && art <= 3) {
        if (mieterAbr) {
            if (kkst == 1) {
                k.BKAnteil += kBruttoAnteil;
                k.BKNetto += kAnteil;
            } else {
                k.HKAnteil += kBruttoAnteil;
                k.HKNetto += kAnteil;
            }
        } else {
            k.SumBrutto += kBruttoAnteil;
            k.SumUst += kBruttoAnteil - kAnteil;
        }
    }

    z[Zeile::KBEW] = konto.KBEW;
    z[Zeile::SART] = key.Art;

    if (deutschland && !wipl && k.PersonUst && (!k.Seite || art == 3)) {
        if (const auto zeile = m_lauf.ustAufteilung.zeile(konto.KNRSTR.toInt())) {
            std::array<double, 7> netto{};
            double summe = 0.0;
            for (int i = 1; i <= 6; ++i) {
                z[Zeile::mwst(i)] = zeile->satz[size_t(i)];
                double n = zeile->netto[size_t(i)];
                if (T == 0.0)
                    n = 0.0; // nobody bears the account: no VAT to show either
                else if (n != 0.0) {
                    n *= S / T;
                    if (key.Art == 1 && k.PeriodenTage > 0)
                        n *= double(k.PersonTage) / double(k.PeriodenTage);
                }
                netto[size_t(i)] = r2(n);
                summe += netto[size_t(i)];
            }
            if (summe != 0.0 && std::fabs(summe - kAnteil) < 0.01) {
                for (int i = 1; i <= 6; ++i) {
                    if (netto[size_t(i)] != 0.0) {
                        netto[size_t(i)] = r2(netto[size_t(i)] - (summe - kAnteil));
                        break;
                    }
                }
            }
            for (int i = 1; i <= 6; ++i)
                z[Zeile::netto(i)] = netto[size_t(i)];
        }
    }

    const bool rlAusblenden = deutschland && (art == 2 || art == 3) && rlKonto;
    if (rlAusblenden) {
        if (konto.KKLASSE == 19) {
            k.RLEntnahmeNetto -= kAnteil;
            k.RLEntnahmeBrutto -= kBruttoAnteil;
        }
        kAnteil = 0.0;
        kGesamt = 0.0;
    }

    z[Zeile::KGESAMT] = kGesamt;
    z[Zeile::KBRUTTOGESAMT] = kBruttoGesamt;
    if (mitUmlGesetzt)
        z[Zeile::KGESAMTMITUML] = kGesamtMitUml;
    z[Zeile::KANTEIL] = kAnteil;
    z[Zeile::KBRUTTOANTEIL] = kBruttoAnteil;

    bool speichern;
    if (k.NullwerteUnterdruecken)
        speichern = kAnteil != 0.0;
    else if (k.NullPositionenUnterdruecken)
        speichern = !(kAnteil == 0.0 && kGesamt == 0.0);
    else
        speichern = !rlAusblenden;
    if (speichern)
        this->speichern(z);
}

void Kostendetail::personSpalten(Zeile& z, bool heizzeile) const
{
    const AbrKontext& k = m_lauf.kontext;
    const int art = m_vars.AbrAuswArt;
    const QString unbelegt = QStringLiteral("Unbelegt");
    if (art == 5 && k.Seite) {
        z[Zeile::KNR] = person.KNR + 100000;
        z[Zeile::NAME] = QStringLiteral("Umlage Bewohner");
        return;
    }
    const bool kombiniert = heizzeile ? (art == 3 && AktObjektArt == 2) : (art == 3 && k.Seite);
    if (kombiniert) {
        z[Zeile::KNR] = person.eigentuemerKNR;
        z[Zeile::NAME] = kurz(zurUmlageText(), 160);
        QString bez;
        if (heizzeile)
            bez = person.KBEZ;
        else {
            bez = (person.NAME + QStringLiteral(" ") + person.VNAME).trimmed();
            if (bez.isEmpty())
                bez = unbelegt;
        }
        z[Zeile::KBBEZ] = kurz(bez, Abrechnungstabellen::kBreiteKBBez);
        z[Zeile::KBNRS] = kurz(person.KNRSTR, 8);
        return;
    }
    z[Zeile::KNR] = person.KNR;
    QString bez = person.KBEZ;
    if (!heizzeile && bez.trimmed().isEmpty())
        bez = unbelegt;
    z[Zeile::KBBEZ] = kurz(bez, Abrechnungstabellen::kBreiteKBBez);
    z[Zeile::KBNRS] = kurz(person.KNRSTR, 8);
}

const QString& Kostendetail::Zeile::name(Spalte s)
{
    static const std::array<QString, Anzahl> namen = [] {
        std::array<QString, Anzahl> n;
        const char* const text[] = {"ABRNR", "EAR", "FESTBPROZ", "KANRS", "KANTEIL", "KBBEZ", "KBEW", "KBNRS", "KBRUTTOANTEIL",
                                    "KBRUTTOGESAMT", "KGESAMT", "KGESAMTMITUML", "KKLASSE", "KKST", "KNAME", "KNR", "MWST1",
                                    "MWST2", "MWST3", "MWST4", "MWST5", "MWST6", "NAME", "NETTO1", "NETTO2", "NETTO3", "NETTO4",
                                    "NETTO5", "NETTO6", "ONR", "SANTEIL", "SART", "SEINH", "SGESAMT", "SNAME"};
        static_assert(std::size(text) == Anzahl);
        for (int i = 0; i < Anzahl; ++i)
            n[size_t(i)] = QString::fromLatin1(text[i]);
        return n;
    }();
    return namen[size_t(s)];
}

void Kostendetail::speichern(const Zeile& zeile)
{
    if (zeile.spalten() != m_spalten || m_insert.isEmpty()) {
        QStringList namen{QStringLiteral("NR")}, werte{QStringLiteral("gen_id(NKDETAIL_NR_GEN, 1)")};
        for (int s = 0; s < Zeile::Anzahl; ++s) {
            if (!zeile.gesetzt(Zeile::Spalte(s)))
                continue;
            namen << Zeile::name(Zeile::Spalte(s));
            werte << QStringLiteral(":") + Zeile::name(Zeile::Spalte(s));
        }
        m_spalten = zeile.spalten();
        m_insert = QStringLiteral("insert into NKDETAIL (") + namen.join(QStringLiteral(", ")) + QStringLiteral(") values (")
            + werte.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    // One insert per person, account and key: kept prepared (the text follows the columns of the row).
    Query& q = m_db.prepared(m_insert);
    for (int s = 0; s < Zeile::Anzahl; ++s)
        if (zeile.gesetzt(Zeile::Spalte(s)))
            q.bind(Zeile::name(Zeile::Spalte(s)), zeile.value(Zeile::Spalte(s)));
    q.exec();
}

void Kostendetail::UstSpalteBelegen(Zeile& zeile, double netto)
{
    const double satz = zeile.value(Zeile::FESTBPROZ).toDouble();
    auto& saetze = m_lauf.AbrUstSaetze;
    int spalte = -1;
    for (int i = 1; i <= 6; ++i)
        if (gleich(saetze[size_t(i)], satz))
            spalte = i;
    if (spalte < 0) {
        for (int i = 1; i <= 6; ++i) {
            if (saetze[size_t(i)] == -1.0) {
                spalte = i;
                saetze[size_t(i)] = satz;
                m_lauf.ustSaetzeSpeichern(m_db);
                break;
            }
        }
    }
    if (spalte < 0)
        return;
    for (int i = 1; i <= 6; ++i) {
        zeile[Zeile::mwst(i)] = -1;
        zeile[Zeile::netto(i)] = 0;
    }
    zeile[Zeile::mwst(spalte)] = satz;
    zeile[Zeile::netto(spalte)] = r2(netto);
}

void Kostendetail::HeizkostenZeileAnfuegen()
{
    AbrKontext& k = m_lauf.kontext;
    const int art = m_vars.AbrAuswArt;
    const int hausArt = AktObjektArt;
    const bool oesterreich = Land == 2;
    const bool mieter = k.Seite;
    const bool nurBetriebskosten = k.KostenArt == 1;
    if (nurBetriebskosten || !m_lauf.HeizIntern)
        return;
    const bool durchgang = art == 1 || (art == 2 && mieter) || (art == 3 && hausArt == 1) || (art == 3 && hausArt == 2 && mieter)
        || (art == 4 && hausArt == 1) || (art == 5 && mieter);
    if (!durchgang)
        return;

    Zeile z;
    z[Zeile::ONR] = m_vars.AktONR;
    z[Zeile::KNAME] = QStringLiteral("Heizkosten siehe Heizk.-Abr.");
    z[Zeile::KBRUTTOGESAMT] = r2(m_lauf.HeizGesamt);
    z[Zeile::SGESAMT] = r2(m_lauf.HeizGesamt);
    const double anteil = k.HeizkAnteil;
    double kGesamt = 0.0, kAnteil = 0.0, kBruttoAnteil = 0.0, sAnteil = 0.0;
    const bool mieterAbr = mieter && (art == 1 || art == 2);
    if (oesterreich) {
        if (k.UstAusweisen) {
            const double r = m_lauf.ATUstHKGewerblich;
            kGesamt = m_lauf.HeizGesamt / (r + 1);
            k.GesNetto += kGesamt;
            z[Zeile::MWST1] = r * 100;
            k.PersonUstSatz = r;
            sAnteil = r2(anteil);
            kAnteil = r2(anteil / (r + 1));
            kBruttoAnteil = r2(anteil);
            k.UstSatz1Summe += kBruttoAnteil - kAnteil;
        } else {
            z[Zeile::MWST1] = 0;
            k.PersonUstSatz = 0.0;
            kGesamt = r2(m_lauf.HeizGesamt);
            k.GesNetto += kGesamt;
            sAnteil = kAnteil = kBruttoAnteil = r2(anteil);
        }
        if (mieterAbr) {
            k.HKAnteil += kBruttoAnteil;
            k.HKNetto += kAnteil;
        } else {
            k.SumBrutto += kBruttoAnteil;
            k.SumUst += kBruttoAnteil - kAnteil;
        }
    } else {
        kGesamt = k.PersonUst ? r2(m_lauf.HeizNetto) : r2(m_lauf.HeizGesamt);
        sAnteil = kAnteil = kBruttoAnteil = r2(anteil);
    }
    z[Zeile::KGESAMT] = kGesamt;
    z[Zeile::SANTEIL] = sAnteil;
    z[Zeile::KANTEIL] = kAnteil;
    z[Zeile::KBRUTTOANTEIL] = kBruttoAnteil;
    z[Zeile::SNAME] = QStringLiteral("Heizk. Abr.");
    z[Zeile::SEINH] = kurz(m_vars.Geldsymbol, 5);
    z[Zeile::KBEW] = konto.KBEW;
    z[Zeile::KKST] = 2;
    z[Zeile::SART] = 3;
    z[Zeile::FESTBPROZ] = k.HeizUstProzent;
    z[Zeile::KANRS] = kurz(m_lauf.HeizKontoText, 8);
    z[Zeile::EAR] = 1;
    z[Zeile::KKLASSE] = 1;
    personSpalten(z, true);
    z[Zeile::ABRNR] = (art == 3 && hausArt == 1) || art == 4 ? 2 : k.AbrNrLauf;
    if (!mieter && art < 4)
        UstSpalteBelegen(z, kAnteil);

    if (zusatzzeileBehalten(k, kAnteil, kGesamt))
        speichern(z);

    if (!oesterreich && anteil != 0.0) {
        if (mieterAbr)
            k.HKAnteil += kAnteil;
        else {
            k.SumBrutto += kAnteil;
            k.SumUst += kBruttoAnteil - kAnteil;
        }
    }
}

void Kostendetail::SonderumlageZeileAnfuegen(IstVorauszahlungen& vorauszahlungen)
{
    AbrKontext& k = m_lauf.kontext;
    const int art = m_vars.AbrAuswArt;
    if ((art != 2 && art != 3) || k.Seite || m_lauf.SummeSonderumlage == 0.0)
        return;
    // An owner without a row paid nothing.
    const IstVorauszahlungen::Sonderumlage su = vorauszahlungen.sonderumlage(person.KNR);
    const double Gt = -m_lauf.SummeSonderumlage;
    const double Nt = -m_lauf.SummeSonderumlageNetto;
    const double Gp = -su.brutto;
    const double Np = -su.netto;

    Zeile z;
    z[Zeile::ONR] = m_vars.AktONR;
    z[Zeile::KNAME] = QStringLiteral("Sonderumlage");
    z[Zeile::KBRUTTOGESAMT] = Gt;
    z[Zeile::SGESAMT] = -Gt;
    double kGesamt = 0.0, kAnteil = 0.0;
    if (Land == 2) {
        if (k.UstAusweisen) {
            kGesamt = Nt;
            k.GesNetto -= kGesamt;
            const double q = Nt != 0.0 ? std::fabs(Gt / Nt) - 1 : 0.0;
            z[Zeile::MWST1] = q * 100;
            k.PersonUstSatz = q;
            kAnteil = r2(Gp);
            z[Zeile::SANTEIL] = kAnteil;
            k.SumBrutto += kAnteil;
        } else {
            z[Zeile::MWST1] = 0;
            k.PersonUstSatz = 0.0;
            kGesamt = Gt;
            k.GesNetto += kGesamt;
            z[Zeile::SANTEIL] = -Gp;
            kAnteil = Gp;
            k.SumBrutto += Gp;
        }
        k.SumUst += Gp - Np;
    } else {
        k.SumBrutto += Gp;
        k.SumUst += Gp - Np;
        kGesamt = k.PersonUst ? r2(Nt) : r2(Gt);
        z[Zeile::SANTEIL] = r2(-Gp);
        kAnteil = r2(Gp);
    }
    z[Zeile::KGESAMT] = kGesamt;
    z[Zeile::KANTEIL] = kAnteil;
    z[Zeile::KBRUTTOANTEIL] = kAnteil;
    z[Zeile::SNAME] = QStringLiteral("Festb.");
    z[Zeile::SEINH] = kurz(m_vars.Geldsymbol, 5);
    z[Zeile::KBEW] = konto.KBEW;
    z[Zeile::KKST] = 2;
    z[Zeile::SART] = 3;
    // The VAT the levy was booked with: its own gross against its net (the
    // owner's, else the house's), 0 when it carries none.
    double satz = 0.0;
    if (Np != 0.0 && Gp != 0.0)
        satz = Money::Round2((Gp / Np - 1) * 100);
    else if (Nt != 0.0)
        satz = Money::Round2((Gt / Nt - 1) * 100);
    z[Zeile::FESTBPROZ] = satz;
    z[Zeile::KANRS] = QStringLiteral("60180");
    z[Zeile::EAR] = 3;
    z[Zeile::KNR] = person.KNR;
    z[Zeile::KBBEZ] = kurz(person.KBEZ, Abrechnungstabellen::kBreiteKBBez);
    z[Zeile::KBNRS] = kurz(person.KNRSTR, 8);
    z[Zeile::ABRNR] = 1;
    UstSpalteBelegen(z, kAnteil / (satz / 100 + 1));

    if (zusatzzeileBehalten(k, kAnteil, kGesamt))
        speichern(z);
}

}
