#include "core/DisplayFormat.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"

#include <QFileInfo>
#include <QTime>
#include <algorithm>

namespace domv {

namespace {

int verwaltungFilter()
{
    return Vars->AlleObjekte ? -1 : Vars->AktVerwNr;
}

// The houses of a house-list procedure, with their texts, appended to the list.
const TDM_2::EntryList& haeuserLesen(Query& q, TDM_2::EntryList& list)
{
    q.exec();
    while (q.next()) {
        const int onr = q.value(QStringLiteral("ONR")).toInt();
        list.push_back({onr, TDM_2::HausText(onr, q.value(QStringLiteral("OBEZ")).toString(), q.value(QStringLiteral("OSTRASSE")).toString())});
    }
    return list;
}

// Index of the house in the list; House 0 becomes the first house.
int selectHouse(const TDM_2::EntryList& list, int& house)
{
    if (list.empty())
        return -1;
    if (house == 0) {
        house = list.front().Key;
        return 0;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Key == house)
            return int(i);
    return 0;
}

int positionOf(const TDM_2::EntryList& list, int key)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Key == key)
            return int(i);
    return 0;
}

// Classes 1-19 and 60-64 belong to one side; a house of one kind does not list
// the other side's accounts of these classes.
bool KontoAufnehmen(int kklasse, const QString& kbew, int houseKind)
{
    const bool sideClass = (kklasse >= 1 && kklasse <= 19) || (kklasse >= 60 && kklasse <= 64);
    if (!sideClass)
        return true;
    if (houseKind == 0 && kbew == QLatin1String("N"))
        return false;
    if (houseKind == 1 && kbew == QLatin1String("J"))
        return false;
    return true;
}

QString kontenCondition(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("and (KNR>=100000 and KNR<200000)");
    case 1: return QStringLiteral("and KNR>=200000");
    case 2: return QStringLiteral("and KNR>=100000");
    case 3: return QStringLiteral("and KKLASSE=1");
    case 4: return QStringLiteral("and KKLASSE=19");
    case 5: return QStringLiteral("and KNR<100000");
    case 7: return QStringLiteral("and ((KKLASSE=19) or (EA=6))");
    case 9: return QStringLiteral("and KKLASSE=71");
    case 10: return QStringLiteral("and ((KKLASSE=1 or KKLASSE=19) and (KKSTNR=1 or KKSTNR=2) and KBEW='J')");
    case 11: return QStringLiteral("and ((KKLASSE=1 or KKLASSE=19) and KKSTNR=1 and KBEW='J')");
    case 12: return QStringLiteral("and (((KKLASSE=1 or KKLASSE=19) and KKSTNR=2 and KBEW='J')  or (IHEIZK>0) or (BHEIZ='J'))");
    case 13: return QStringLiteral("and ((KKLASSE=1 or KKLASSE=19) and KKSTNR<3)");
    case 14: return QStringLiteral("and ((KKLASSE=1 or KKLASSE=19) and KKSTNR=3 and IHEIZK<1 and BHEIZ IS NULL)");
    case 15: return QStringLiteral("and ((KKLASSE>=10 and KKLASSE<=19) or (KKLASSE>=110 and KKLASSE<=170))");
    case 16: return QStringLiteral("and (KKLASSE>=20 and KKLASSE<=24)");
    case 17: return QStringLiteral("and (KKLASSE=27)");
    case 18: return QStringLiteral("and (KKLASSE>=20 and KKLASSE<=27)");
    case 19: return QStringLiteral("and (KKLASSE=1 or KKLASSE=71)");
    case 101: return QStringLiteral("and ((KKLASSE=11 or KKLASSE=19) and ((KBEW='J' and KKSTNR<3) or (KBEW='N' and KKSTNR=1)) and KNR<100000)");
    case 102: return QStringLiteral("and ((KKLASSE=11 or KKLASSE=19) and (KBEW='J' and KKSTNR=1) and KNR<100000)");
    case 103: return QStringLiteral("and ((KKLASSE=11 or KKLASSE=19) and (KBEW='J' and KKSTNR=2) and KNR<100000)");
    case 104: return QStringLiteral("and ((KKLASSE=11 or KKLASSE=19) and (KBEW='N' and KKSTNR=1) and KNR<100000)");
    case 105: return QStringLiteral("and ((KKLASSE=11 or KKLASSE=19) and (IHEIZK>0 or BHEIZ='J') and KNR <100000)");
    case 106: return QStringLiteral("and (EA=3 or EA=4)");
    case 107: return QStringLiteral("and NEUTRAL=1");
    default: return {};
    }
}

const QString kKontenBase = QStringLiteral("select KNR,KNRSTR,KBEZ,KBEW, KKLASSE from konten where (SEV<>1 OR SEV IS NULL) and ONR=:ONR");
const QString kKontenMitGemeinsamen = QStringLiteral("select KNR,KNRSTR,KBEZ,KBEW, KKLASSE from konten where (SEV<>1 OR SEV IS NULL) and (ONR=:ONR or ONR=0)");

void readKonten(Database& db, const QString& sql, int house, int sideKind, TDM_2::EntryList& list)
{
    // Kept prepared: pages fill their account lists whenever they show.
    Query& q = db.prepared(sql);
    q.bind(QStringLiteral("ONR"), house);
    q.exec();
    while (q.next()) {
        const int knr = q.value(0).toInt();
        if (!KontoAufnehmen(q.value(4).toInt(), q.value(3).toString(), sideKind))
            continue;
        list.push_back({knr, TDM_2::KontoText(knr, q.value(1).toString(), q.value(2).toString())});
    }
}

}

QString TDM_2::HausText(int onr, const QString& obez, const QString& ostrasse)
{
    return QString::number(onr).rightJustified(3, u'0') + u' ' + obez.trimmed() + QStringLiteral(", ") + ostrasse.trimmed();
}

int TDM_2::FillHausList(EntryList& List, int& House, int BankFilter)
{
    List.clear();
    // Kept prepared: the house lists are read again whenever a page shows.
    Query& q = m_db.prepared(QStringLiteral("select * from GET_HAUSLIST(:IGKONTO,:IVERWNR)"));
    q.bind(QStringLiteral("IGKONTO"), BankFilter);
    q.bind(QStringLiteral("IVERWNR"), verwaltungFilter());
    return selectHouse(haeuserLesen(q, List), House);
}

int TDM_2::FillHausListOnline(int BankFilter, int& House, EntryList& List, QStringList* Numbers)
{
    const int index = FillHausList(List, House, BankFilter);
    if (Numbers) {
        Numbers->clear();
        for (const ListEntry& e : List)
            Numbers->append(QString::number(e.Key));
    }
    return index;
}

int TDM_2::FillHausCombo(int BankFilter, int& House, EntryList& List, QStringList* Numbers)
{
    return FillHausListOnline(BankFilter, House, List, Numbers);
}

int TDM_2::FillHausListTyp(EntryList& List, int House, int Kind)
{
    List.clear();
    Query& q = m_db.prepared(QStringLiteral("select * from GET_HAUSLIST_TYP(:ITYP, :IVERWNR)"));
    q.bind(QStringLiteral("ITYP"), Kind);
    q.bind(QStringLiteral("IVERWNR"), verwaltungFilter());
    return selectHouse(haeuserLesen(q, List), House);
}

QString TDM_2::KontoText(int knr, const QString& knrstr, const QString& kbez)
{
    if (knr <= 99999)
        return QString::number(knrstr.trimmed().toInt()).rightJustified(5, u'0') + QStringLiteral("    ") + kbez;
    return knrstr + u' ' + kbez;
}

const QStringList& TDM_2::KontenBedingungen()
{
    static const QStringList conditions{
        QStringLiteral("and KKLASSE=1"),
        QStringLiteral("and (((KKLASSE>=2 and KKLASSE<=19) or (KKLASSE>=110 and KKLASSE<=170)) and (KNR<>60190))"),
        QStringLiteral("and (KKLASSE=1) and ((KBEW='J' and KKSTNR<3) or (KBEW='N' and KKSTNR=1))"),
        QStringLiteral("and (KKLASSE=1) and (KKSTNR=3) and KNR<100000"),
        QStringLiteral("and (KKLASSE=1) and (KBEW='J' and KKSTNR<3) and KNR<100000"),
        QStringLiteral("and (KKLASSE=1) and (KBEW='N' and KKSTNR=1) and KNR<100000"),
        QStringLiteral("and (KKLASSE=1) and (KBEW='J' and KKSTNR=1) and KNR<100000"),
        QStringLiteral("and (((KKLASSE=1) and (KBEW='J' and KKSTNR=2)) or (BHEIZ='J' or IHEIZK>0)) and KNR<100000"),
        QStringLiteral("and (KKLASSE>=20 and KKLASSE<=24)"),
        QStringLiteral("and KKLASSE=27"),
        QStringLiteral("and (KKLASSE>=60 and KKLASSE<=64)"),
        QStringLiteral("and KKLASSE=71"),
    };
    return conditions;
}

const std::vector<std::vector<int>>& TDM_2::KontenGruppenTabelle()
{
    static const std::vector<std::vector<int>> table{
        {0, 1, 2, 3, 6, 7, 8, 9, 10, 11},
        {0, 1, 2, 3, 8, 9, 10, 11},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    };
    return table;
}

int TDM_2::FillKontenList(int Kind, int Preselected, int House, EntryList& List)
{
    List.clear();
    const int houseKind = m_db.scalar(QStringLiteral("select BSONST from objekte where ONR=:ONR"), {{QStringLiteral("ONR"), House}}).toInt();
    QString sql;
    if (Kind == 8)
        sql = kKontenMitGemeinsamen;
    else
        sql = kKontenBase + u'\n' + kontenCondition(Kind);
    sql += QStringLiteral("\norder by KNR");
    readKonten(m_db, sql, House, houseKind, List);
    return positionOf(List, Preselected);
}

void TDM_2::FillKontenListen(const std::vector<int>& Kinds, int House, int HouseKind, std::vector<EntryList>& Lists)
{
    Lists.assign(Kinds.size(), {});
    if (Kinds.empty())
        return;
    // One column per kind tells which lists a row belongs to.
    QString spalten, bedingungen;
    for (size_t k = 0; k < Kinds.size(); ++k) {
        const QString c = kontenCondition(Kinds[k]).mid(4); // without its leading "and "
        const QString b = c.isEmpty() ? QStringLiteral("1=1") : c;
        spalten += QStringLiteral(", case when %1 then 1 else 0 end").arg(b);
        bedingungen += (k == 0 ? QString() : QStringLiteral(" or ")) + u'(' + b + u')';
    }
    const QString sql = QStringLiteral("select KNR,KNRSTR,KBEZ,KBEW, KKLASSE%1 from konten where (SEV<>1 OR SEV IS NULL) and ONR=:ONR and (%2)\norder by KNR")
                            .arg(spalten, bedingungen);
    Query& q = m_db.prepared(sql);
    q.bind(QStringLiteral("ONR"), House);
    q.exec();
    while (q.next()) {
        if (!KontoAufnehmen(q.value(4).toInt(), q.value(3).toString(), HouseKind))
            continue;
        const int knr = q.value(0).toInt();
        const QString text = KontoText(knr, q.value(1).toString(), q.value(2).toString());
        for (size_t k = 0; k < Kinds.size(); ++k)
            if (q.value(5 + int(k)).toInt() == 1)
                Lists[k].push_back({knr, text});
    }
}

int TDM_2::FillKontenCombo(EntryList& List, int Position, int Group, int House, int Preselected)
{
    List.clear();
    const auto& groups = KontenGruppenTabelle();
    const auto& rows = groups.at(size_t(std::clamp(Group, 0, 2)));
    QString sql;
    int house = House;
    if (Position < 0 || Position >= int(rows.size())) {
        sql = kKontenMitGemeinsamen;
    } else {
        const int condition = rows[size_t(Position)];
        if (condition == 11)
            house = 0; // creditors are shared by all houses
        sql = kKontenBase + u'\n' + KontenBedingungen().at(condition);
    }
    sql += QStringLiteral("\norder by KNR");
    readKonten(m_db, sql, house, Group, List);
    return positionOf(List, Preselected);
}

int TDM_2::FillBankList(EntryList& List, int House, QStringList* Kinds, int& SelectedBank, bool AllHouses, int BankKind)
{
    List.clear();
    if (Kinds)
        Kinds->clear();
    QString sql;
    SqlParams params;
    QVariant lev1, lev2;
    if (BankKind == 2) {
        sql = QStringLiteral("SELECT NR, Kurzbez, Bezeichnung, Art, Konto, BLZ, KNR, BIC, IBAN  from banken, konten\nwhere banken.NR=konten.BankNr");
        if (!Vars->AlleObjekte) {
            sql += QStringLiteral("\nand (banken.NR in (select LEVBANKNR from objekte where VERWNR=:VERWNR) or banken.NR in (select LEVBANKNR2 from objekte where VERWNR=:VERWNR))");
            params.insert(QStringLiteral("VERWNR"), Vars->AktVerwNr);
        }
    } else {
        if (House != -1) {
            Query& q = m_db.prepared(QStringLiteral("select LEVBANKNR, LEVBANKNR2 from objekte\nwhere ONR=:ONR"));
            q.bind(QStringLiteral("ONR"), House);
            q.exec();
            if (q.next()) {
                lev1 = q.value(0);
                lev2 = q.value(1);
            }
            q.close();
        }
        if (AllHouses) {
            sql = QStringLiteral("select NR, Kurzbez, Bezeichnung, banken.Art, Konto, banken.BLZ, KNR, BIC, IBAN from BANKEN, Konten,objekte where banken.NR=konten.BankNr and konten.onr = objekte.onr");
            if (!Vars->AlleObjekte) {
                sql += QStringLiteral("\nand objekte.verwnr = :VERWNR");
                params.insert(QStringLiteral("VERWNR"), Vars->AktVerwNr);
            }
        } else {
            sql = QStringLiteral("SELECT BANKNR AS NR, KNR, Kurzbez, Bezeichnung, Art, Konto, BLZ, BIC, IBAN from ObjBanken, Banken where ONR = :ONR and objbanken.banknr=banken.nr");
            params.insert(QStringLiteral("ONR"), House);
        }
        if (BankKind == 0 || BankKind == 1) {
            sql += QStringLiteral("\nand banken.ART=:ART");
            params.insert(QStringLiteral("ART"), BankKind);
        }
    }

    // Kept prepared: the lists page fills its banks whenever it shows.
    Query& q = m_db.prepared(sql);
    q.bind(params);
    q.exec();
    while (q.next() && List.size() < 1025) {
        const int nr = q.value(QStringLiteral("NR")).toInt();
        if (std::any_of(List.begin(), List.end(), [nr](const ListEntry& e) { return e.Key == nr; }))
            continue;
        const int art = q.value(QStringLiteral("ART")).toInt();
        QString text = q.value(QStringLiteral("KURZBEZ")).toString() + QStringLiteral(" -> ");
        if (art == 0) {
            if (SEPAFormat)
                text += QStringLiteral("IBAN: ") + q.value(QStringLiteral("IBAN")).toString() + QStringLiteral(", BIC: ") + q.value(QStringLiteral("BIC")).toString() + QStringLiteral(", ");
            else
                text += QStringLiteral("Kto. ") + q.value(QStringLiteral("KONTO")).toString() + QStringLiteral(", BLZ ") + q.value(QStringLiteral("BLZ")).toString() + QStringLiteral(", ");
        }
        text += q.value(QStringLiteral("BEZEICHNUNG")).toString();
        List.push_back({nr, text});
        if (Kinds)
            Kinds->append(QString::number(art));
    }
    q.close();

    if (SelectedBank == -1 && lev1.isValid() && !lev1.isNull())
        SelectedBank = lev1.toInt();
    if (House != -1 && BankKind != 2) {
        // The house's direct-debit banks come first; the kinds move with their entries.
        auto moveTo = [&](int from, int to) {
            const ListEntry e = List[size_t(from)];
            List.erase(List.begin() + from);
            List.insert(List.begin() + to, e);
            if (Kinds && Kinds->size() == int(List.size()))
                Kinds->move(from, to);
        };
        auto find = [&](const QVariant& nr) -> int {
            if (!nr.isValid() || nr.isNull())
                return -1;
            for (size_t i = 0; i < List.size(); ++i)
                if (List[i].Key == nr.toInt())
                    return int(i);
            return -1;
        };
        const int p1 = find(lev1);
        if (p1 > 0)
            moveTo(p1, 0);
        const int p2 = find(lev2);
        if (p2 >= 2 && List.size() > 2 && lev2.toInt() != List.front().Key)
            moveTo(p2, 1);
    }

    if (List.empty())
        return -1;
    for (size_t i = 0; i < List.size(); ++i)
        if (List[i].Key == SelectedBank)
            return int(i);
    SelectedBank = List.front().Key;
    return 0;
}

int TDM_2::GetSammlerOPNR(int LBNR)
{
    Dataset& ds = LBNROPIBQuery;
    ds.close();
    ds.setParam(QStringLiteral("LBNR"), LBNR);
    ds.open();
    const int opnr = ds.isEmpty() ? 0 : ds.value(QStringLiteral("OPNR")).toInt();
    ds.close();
    return opnr;
}

int TDM_2::GetBankKontoKNR(int House, int BankNr)
{
    Dataset& ds = BankKasseKNRIBQuery;
    ds.close();
    ds.setParam(QStringLiteral("ONR"), House);
    ds.setParam(QStringLiteral("BANKNR"), BankNr);
    ds.open();
    const int knr = ds.isEmpty() ? 0 : ds.value(QStringLiteral("KNR")).toInt();
    ds.close();
    return knr;
}

double TDM_2::GetKontoSaldoAlt(int House, int Account, const QDate& Date, bool DebitSide, bool ValueDate)
{
    Dataset& ds = KontoSaldo_AltIBQuery;
    ds.close();
    ds.setParam(QStringLiteral("ONR"), House);
    ds.setParam(QStringLiteral("KNR"), Account);
    ds.setParam(QStringLiteral("DTBIS"), Date);
    ds.setParam(QStringLiteral("BSOLL"), DebitSide ? QStringLiteral("J") : QStringLiteral("N"));
    ds.setParam(QStringLiteral("BWDATUM"), ValueDate ? QStringLiteral("J") : QStringLiteral("N"));
    ds.open();
    const double saldo = ds.isEmpty() ? 0.0 : ds.value(QStringLiteral("SALDO")).toDouble();
    ds.close();
    return saldo;
}

void TDM_2::DuplicateRecord(Dataset& DataSet)
{
    const QStringList fields = DataSet.fieldNames();
    QVariantList values;
    for (const QString& f : fields)
        values << DataSet.value(f);
    DataSet.append();
    for (int i = 0; i < fields.size(); ++i)
        DataSet.setValue(fields[i], values[i]);
}

QString TDM_2::UschluArtText(const QVariant& art)
{
    switch (art.toInt()) {
    case 1: return QStringLiteral("Anteilig");
    case 2: return QStringLiteral("x-Tage");
    case 3: return QStringLiteral("Festbetrag");
    case 4: return QStringLiteral("Zähler");
    default: return QStringLiteral("Leer");
    }
}

QString TDM_2::ZaehlerText(const QVariant& zaehler, const QVariant& zsumme)
{
    if (zaehler.toString() != QLatin1String("J"))
        return {};
    bool ok = false;
    const int bits = zsumme.toInt(&ok);
    if (!ok)
        return {};
    QStringList meters;
    for (int m = 1; m <= 16; ++m)
        if (bits & (1 << (m - 1)))
            meters << QStringLiteral("Z") + QString::number(m);
    return meters.join(u'+');
}

void TDM_2::CreateStandardUschlu(int Number, bool Template)
{
    auto create = [&](Dataset& ds, const QString& sql, int first, int last, const QString& generator) {
        ds.close();
        ds.setSelectSql(sql);
        ds.clearParams();
        ds.open();
        for (int n = first; n <= last; ++n) {
            const TUmlageschluessel& k = Vars->Schluessel[size_t(n)];
            ds.append();
            ds.setValue(QStringLiteral("NR"), n);
            ds.setValue(Template ? QStringLiteral("MKRNR") : QStringLiteral("ONR"), Number);
            ds.setValue(QStringLiteral("BEZ"), k.Bezeichnung);
            ds.setValue(QStringLiteral("EINHEIT"), k.Einheit);
            ds.setValue(QStringLiteral("ART"), k.Art);
            ds.setValue(QStringLiteral("WEG"), k.WEG ? QStringLiteral("J") : QStringLiteral("N"));
            ds.setValue(QStringLiteral("ZAEHLER"), k.Zaehler ? QStringLiteral("J") : QStringLiteral("N"));
            ds.setValue(QStringLiteral("ZSUMME"), k.ZSumme);
            ds.setValue(QStringLiteral("LFDNR"), static_cast<qint64>(m_db.genId(generator, 1)));
            ds.post();
        }
        ds.close();
    };
    create(BUschluIBDataSet, QStringLiteral("select * from buschlu where ONR=-1"), 1, 49, QStringLiteral("BUSCHLU_LFDNR_GEN"));
    create(EUschluIBDataSet, QStringLiteral("select * from euschlu where ONR=-1"), 50, 99, QStringLiteral("EUSCHLU_LFDNR_GEN"));
}

QString TDM_2::KontoKlasseText(const QVariant& kklasse)
{
    if (kklasse.isNull())
        return {};
    const int k = kklasse.toInt();
    if (k == 1)
        return QStringLiteral("K");
    if ((k >= 10 && k <= 19) || (k >= 110 && k <= 170))
        return QStringLiteral("E");
    if (k == 20 || k == 22 || k == 24 || k == 30 || k == 60 || k == 62 || k == 64)
        return QStringLiteral("A");
    if (k == 27 || k == 71)
        return QStringLiteral("P");
    return {};
}

QString TDM_2::KontoNrText(const QVariant& knrstr)
{
    const QString s = knrstr.toString();
    if (s.size() >= 1 && s.size() <= 4)
        return s.rightJustified(5, u'0');
    return s;
}

QString TDM_2::KontoInfoText(Dataset& ds, int row) const
{
    const int klasse = ds.value(row, QStringLiteral("KKLASSE")).toInt();
    const QString kbew = ds.value(row, QStringLiteral("KBEW")).toString();
    if (klasse == 1 || klasse == 19) {
        const int kst = ds.value(row, QStringLiteral("KKSTNR")).toInt();
        if (kst == 3 || (kst == 2 && kbew == QLatin1String("N")))
            return QStringLiteral("Nicht uml.");
        auto keyText = [](int n) {
            const QString name = (n >= 1 && n <= 99) ? Vars->Schluessel[size_t(n)].Bezeichnung : QString();
            return QString::number(n).rightJustified(2, u'0') + u' ' + name;
        };
        const int k1 = ds.value(row, QStringLiteral("KUSCHLNR1")).toInt();
        if (k1 < 1)
            return {};
        QString text = keyText(k1);
        if (ds.value(row, QStringLiteral("KUSCHLPROZ2")).toInt() != 0)
            text += u'/' + keyText(ds.value(row, QStringLiteral("KUSCHLNR2")).toInt());
        if (AktObjektArt == 2)
            text += kbew == QLatin1String("J") ? QStringLiteral(" (Bew.)") : QStringLiteral(" (Eig.)");
        return text;
    }
    if (klasse == 20 || klasse == 22) {
        const QString knr = ds.value(row, QStringLiteral("KNR")).toString();
        for (const QString& line : BankInfoListe)
            if (!knr.isEmpty() && line.startsWith(knr))
                return line.mid(knr.size()).trimmed();
    }
    return {};
}

void TDM_2::installListHandlers()
{
    auto fixed = [](const QString& text) { return [text](Dataset&, int, const QVariant&) { return text; }; };
    auto jOnly = [](Dataset&, int, const QVariant& v) { return v.toString() == QLatin1String("J") ? QStringLiteral("J") : QString(); };
    auto nkStatus = [](bool credit) {
        return [credit](Dataset& d, int row, const QVariant& v) -> QString {
            if (v.isNull())
                return {};
            const bool toPay = !credit && d.value(row, QStringLiteral("GESERG")).toDouble() < 0;
            switch (v.toInt()) {
            case -1:
            case 0: return QStringLiteral("Nicht sollgestellt");
            case 1: return toPay ? QStringLiteral("Sollgestellt/Last. erstellt") : QStringLiteral("Sollgestellt/Überw. erstellt");
            case 2: return toPay ? QStringLiteral("Sollgestellt/Last. nicht erstellt") : QStringLiteral("Sollgestellt/Überw. nicht erst.");
            case 4: return QStringLiteral("Ausgezogen");
            default: return {};
            }
        };
    };
    auto rate = [](Dataset&, int, const QVariant& v) {
        return (v.isNull() || v.toDouble() == 0.0) ? QString() : formatFloat(QStringLiteral("#.##%"), v.toDouble());
    };
    auto fileName = [](Dataset&, int, const QVariant& v) { return QFileInfo(v.toString()).fileName(); };
    auto knrText = [](Dataset&, int, const QVariant& v) { return v.isNull() ? QString() : TVarsRoutines::KNRToStr(v.toInt()); };

    for (Dataset* ds : {&BUschluIBDataSet, &EUschluIBDataSet}) {
        ds->setCaption(QStringLiteral("NR"), QStringLiteral("Nr."));
        ds->setCaption(QStringLiteral("BEZ"), QStringLiteral("Bezeichnung"));
        ds->setCaption(QStringLiteral("EINHEIT"), QStringLiteral("Einh."));
        ds->setCaption(QStringLiteral("ART"), QStringLiteral("Art"));
        ds->setCaption(QStringLiteral("ZAEHLER"), QStringLiteral("Zähler"));
        ds->setTextHandler(QStringLiteral("ART"), [](Dataset&, int, const QVariant& v) { return UschluArtText(v); });
        ds->setTextHandler(QStringLiteral("ZAEHLER"), [](Dataset& d, int row, const QVariant& v) {
            return d.hasField(QStringLiteral("ZSUMME")) ? ZaehlerText(v, d.value(row, QStringLiteral("ZSUMME"))) : QString();
        });
    }

    KontenIBDataSet.setCaption(QStringLiteral("KNRSTR"), QStringLiteral("Konto"));
    KontenIBDataSet.setTextHandler(QStringLiteral("KNRSTR"), [](Dataset&, int, const QVariant& v) { return KontoNrText(v); });
    KontenIBDataSet.setCaption(QStringLiteral("KKLASSE"), QStringLiteral("Art"));
    KontenIBDataSet.setTextHandler(QStringLiteral("KKLASSE"), [](Dataset&, int, const QVariant& v) { return KontoKlasseText(v); });
    KontenIBDataSet.setCaption(QStringLiteral("KUSCHLNR1"), QStringLiteral("Info"));
    KontenIBDataSet.setTextHandler(QStringLiteral("KUSCHLNR1"), [this](Dataset& d, int row, const QVariant&) { return KontoInfoText(d, row); });

    DatevIBDataSet.setTextHandler(QStringLiteral("FINANZ"), jOnly);
    AuftrIBDataSet.setCaption(QStringLiteral("DRUCKEN"), QStringLiteral("Neu"));
    AuftrIBDataSet.setTextHandler(QStringLiteral("DRUCKEN"), jOnly);
    AuftrIBDataSet.setCaption(QStringLiteral("VZWECK1"), QStringLiteral("Verwendungszweck"));
    AuftrIBDataSet.setTextHandler(QStringLiteral("VZWECK1"), [](Dataset& d, int row, const QVariant& v) {
        return TVarsRoutines::UeberweisungsPraefix(d.value(row, QStringLiteral("ONR")).toInt(),
                                                   d.value(row, QStringLiteral("KNR")).toInt())
            + v.toString();
    });

    NKNachzIBDataSet.setTextHandler(QStringLiteral("STATUS"), nkStatus(false));
    NKGuthIBDataSet.setTextHandler(QStringLiteral("STATUS"), nkStatus(true));

    for (Dataset* ds : {&AusgIBQuery, &EinnIBQuery, &SollBuchIBQuery})
        ds->setTextHandler(QStringLiteral("MWST"), rate);

    auto onlAmount = [](bool withCurrency) {
        return [withCurrency](Dataset& d, int row, const QVariant& v) -> QString {
            if (d.value(row, QStringLiteral("ONLVON")).isNull() || v.isNull())
                return {};
            return formatFloat(withCurrency ? QStringLiteral("#,##0.00 ") + Vars->Geldsymbol : QStringLiteral("#,##0.00"), v.toDouble());
        };
    };
    BankIBDataSet.setTextHandler(QStringLiteral("ONLUMSVON"), onlAmount(false));
    BankIBDataSet.setTextHandler(QStringLiteral("ONLUMSBIS"), onlAmount(true));
    BankIBDataSet.addCalculatedField(QStringLiteral("OnlDatumVonBis"));
    BankIBDataSet.addCalculatedField(QStringLiteral("OnlZulDatumVonBis"));
    BankIBDataSet.onCalcFields = [](Dataset& d) {
        auto span = [&](const char* from, const char* to) {
            const QDate a = d.value(QLatin1String(from)).toDate();
            const QDate b = d.value(QLatin1String(to)).toDate();
            if (!a.isValid() && !b.isValid())
                return QString();
            return a.toString(QStringLiteral("dd.MM")) + QStringLiteral(" - ") + b.toString(QStringLiteral("dd.MM"));
        };
        d.setValue(QStringLiteral("OnlDatumVonBis"), span("ONLVON", "ONLBIS"));
        d.setValue(QStringLiteral("OnlZulDatumVonBis"), span("ONLZULVON", "ONLZULBIS"));
    };

    MT940IBDataSet.setTextHandler(QStringLiteral("STATUS"), fixed(QString()));

    // Evidence and appointment records: the document by its file name, the account
    // in display form, German labels, the technical fields hidden (also from the
    // list's CSV export).
    for (Dataset* ds : {&NWIBDataSet, &NachweisIBDataSet, &TerminIBDataSet}) {
        static const std::pair<const char*, const char*> labels[] = {
            {"DATUM", "Datum"},         {"WOTAG", "Tag"},           {"ZEIT", "Zeit"},
            {"BETREFF", "Betreff"},     {"KATEGORIE", "Kategorie"}, {"ERLEDIGT", "Erl."},
            {"OBJEKT", "Obj."},         {"KNR", "Einh."},           {"EIG", "Eig."},
            {"LIEF", "Lief."},          {"DOKUMENT", "Dokument"},   {"BEARBEITER", "Bearbeiter"},
            {"BEMERKUNG", "Bemerkung"}, {"GEAENDERT", "Geändert"},  {"GEAENDERTVON", "Geändert von"}};
        for (const auto& [feld, label] : labels)
            ds->setCaption(QString::fromLatin1(feld), QString::fromUtf8(label));
        for (const char* feld : {"NR", "GNR", "ARCHIV_TREE_NR", "DATEI", "BLOBFILE_TYPE"})
            ds->setFieldVisible(QString::fromLatin1(feld), false);
        ds->setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd.mm.yy"));
        ds->setTextHandler(QStringLiteral("ZEIT"), [](Dataset&, int, const QVariant& v) {
            return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("hh:mm"));
        });
        ds->setTextHandler(QStringLiteral("KNR"), knrText);
        ds->setTextHandler(QStringLiteral("DOKUMENT"), fileName);
    }

    QObject::connect(&SollBuchIBQuery, &Dataset::currentChanged, [this](int row) {
        if (!VerrechnenFreigeben || ExternAufgerufen)
            return;
        Dataset& d = SollBuchIBQuery;
        bool enable = false;
        if (row >= 0 && row < d.recordCount()) {
            const int art = d.value(row, QStringLiteral("ARTSOLL")).toInt();
            enable = d.value(row, QStringLiteral("OPBETRAG")).toDouble() < 0 && art >= 60 && art <= 62;
        }
        VerrechnenFreigeben(enable);
    });
    QObject::connect(&MT940IBDataSet, &Dataset::currentChanged, [this](int) {
        if (MT940DetailAktualisieren)
            MT940DetailAktualisieren();
    });
    QObject::connect(&NWIBDataSet, &Dataset::currentChanged, [this](int) {
        if (NachweisDetailAktualisieren)
            NachweisDetailAktualisieren();
    });
}

}
