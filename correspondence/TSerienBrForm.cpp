#include "correspondence/TSerienBrForm.h"
#include "core/DateProc.h"
#include "core/DisplayFormat.h"
#include "core/FileWrite.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Win1252.h"

namespace domv {

TSerienBrForm* SerienBrForm = nullptr;

TSerienBrForm::TSerienBrForm(TMain_DM& dm)
    : m_dm(dm)
    , m_db(dm.mainDatabase)
{
    for (const Serienfeld& f : Serienfelder::alle()) {
        slFelderName << QString::fromUtf16(f.name);
        slFelderSerienFeldNr << QString::number(f.nummer);
        slFelderInfo << QString::fromUtf16(f.beschreibung);
    }
    // The dunning texts of the settings row, read once per letter.
    Query q(m_db, QStringLiteral("select BMAHNEINL_1, BMAHNEINL_2, BMAHNEINL_3, BMAHNABSCHL_1, BMAHNABSCHL_2, BMAHNABSCHL_3, "
                                 "EMAHNEINL_1, EMAHNEINL_2, EMAHNEINL_3, EMAHNABSCHL_1, EMAHNABSCHL_2, EMAHNABSCHL_3 from STATUS"));
    q.exec();
    if (q.next()) {
        for (int s = 1; s <= 3; ++s) {
            m_bMahnEinl[size_t(s)] = q.value(QStringLiteral("BMAHNEINL_%1").arg(s)).toString();
            m_bMahnAbschl[size_t(s)] = q.value(QStringLiteral("BMAHNABSCHL_%1").arg(s)).toString();
            m_eMahnEinl[size_t(s)] = q.value(QStringLiteral("EMAHNEINL_%1").arg(s)).toString();
            m_eMahnAbschl[size_t(s)] = q.value(QStringLiteral("EMAHNABSCHL_%1").arg(s)).toString();
        }
    }
    q.close();
}

TSerienBrForm::~TSerienBrForm()
{
    if (SerienBrForm == this)
        SerienBrForm = nullptr;
}

int TSerienBrForm::FeldPosition(int nummer) const
{
    return int(slFelderSerienFeldNr.indexOf(QString::number(nummer)));
}

// ---- Merge table ----

void TSerienBrForm::clearRows()
{
    m_zeilen.clear();
    m_fokus = -1;
}

int TSerienBrForm::appendRow()
{
    m_zeilen.emplace_back();
    return rowCount() - 1;
}

void TSerienBrForm::setCell(int row, int position, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || position < 0 || position >= Serienfelder::kAnzahl)
        throw std::out_of_range("merge cell outside the table");
    m_zeilen[size_t(row)].zellen[size_t(position)] = value;
}

QVariant TSerienBrForm::cell(int row, int position) const
{
    if (row < 0 || row >= rowCount() || position < 0 || position >= Serienfelder::kAnzahl)
        return {};
    return m_zeilen[size_t(row)].zellen[size_t(position)];
}

QString TSerienBrForm::cellText(int row, int position) const
{
    return alsText(cell(row, position));
}

void TSerienBrForm::nullZellenLeeren(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    for (QVariant& z : m_zeilen[size_t(row)].zellen)
        if (z.isNull())
            z = QString();
}

int TSerienBrForm::rowKey(int row) const
{
    return row >= 0 && row < rowCount() ? m_zeilen[size_t(row)].schluessel : -1;
}

int TSerienBrForm::letzte() const
{
    if (m_zeilen.empty())
        throw std::logic_error("merge builder without a row");
    return rowCount() - 1;
}

void TSerienBrForm::set(int position, const QVariant& v)
{
    setCell(letzte(), position, v);
}

void TSerienBrForm::text(int position, const QVariant& v)
{
    set(position, alsText(v));
}

QString TSerienBrForm::alsText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return DateProc::DateToStr(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return DateProc::DateToStr(v.toDateTime().date());
    return v.toString();
}

QString TSerienBrForm::betrag(double v) const
{
    return formatFloat(QStringLiteral("#,##0.00 ") + (Vars ? Vars->Geldsymbol : QString()), v);
}

TSerienBrForm::Datensatz TSerienBrForm::lesen(const Query& q)
{
    Datensatz d;
    d.reserve(q.columnCount());
    // Backwards, so that a name's first column is the one that stays.
    for (int i = q.columnCount() - 1; i >= 0; --i)
        d.insert(q.columnName(i), q.value(i));
    return d;
}

TSerienBrForm::Datensatz TSerienBrForm::einzeln(const QString& sql, const QString& param, const QVariant& wert)
{
    Query& q = m_db.prepared(sql);
    q.bind(param, wert);
    q.exec();
    Datensatz d;
    if (q.next())
        d = lesen(q);
    q.close();
    return d;
}

// ---- Data source ----

QByteArray TSerienBrForm::Datenquelle() const
{
    QString text = slFelderName.join(u';') + QStringLiteral("\r\n");
    // Appended in place: a letter to every tenant of a large house has some
    // hundred thousand cells.
    text.reserve(text.size() + qsizetype(rowCount()) * Serienfelder::kAnzahl * 6);
    for (const Zeile& zeile : m_zeilen) {
        for (int p = 0; p < Serienfelder::kAnzahl; ++p) {
            if (p > 0)
                text += u';';
            text += u'"';
            const QString zelle = alsText(zeile.zellen[size_t(p)]);
            text += zelle.contains(u'"') ? TVars::QuotesToBlanks(zelle) : zelle;
            text += u'"';
        }
        text += QStringLiteral("\r\n");
    }
    return win1252::encode(text);
}

bool TSerienBrForm::WriteDatenquelle(const QString& ordner)
{
    const QString folder = ordner.isEmpty() ? UserDatenPfad : (ordner.endsWith(u'/') ? ordner : ordner + u'/');
    QString fehler;
    if (FileWrite::replaceFile(folder + QStringLiteral("serienbr.doc"), Datenquelle(), &fehler))
        return true;
    MsgDlg(QStringLiteral("Datenquelle ") + folder
               + QStringLiteral("serienbr.doc konnte nicht erstellt werden. Bitte stellen Sie sicher, dass Sie Schreibrechte in den angegebenen Ordner haben."),
           MsgKind::Information);
    return false;
}

}
