#include "crm/ui/TerminPlaner.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace domv {

namespace {

constexpr int kKopf = 24;        // height of the day names
constexpr int kZeitSpalte = 52;  // width of the hours in the day and week views
constexpr int kZeile = 18;       // height of one appointment line
constexpr int kSlotMinuten = 30; // the time slot of the day and week views
constexpr int kMonatsName = 80;  // width of the month names in the year view
constexpr int kNamenSpalte = 130; // width of the staff names in the planning view
constexpr qint64 kTagSek = 86400;

const QColor kLinie(200, 200, 200);
const QColor kKopfFarbe(232, 236, 242);
const QColor kHeuteFarbe(255, 214, 140);
const QColor kFremd(244, 244, 244); // days outside the month or the working hours

// The occurrence's part on one day in minutes from that day's midnight.
std::pair<int, int> minutenAmTag(const TerminVorkommen& t, const QDate& tag)
{
    const QDateTime mitternacht = TerminAnsichtDaten::wandzeit(tag, QTime(0, 0));
    const qint64 a = std::clamp<qint64>(mitternacht.secsTo(t.beginn), 0, kTagSek);
    const qint64 b = std::clamp<qint64>(mitternacht.secsTo(t.ende), 0, kTagSek);
    return {int(a / 60), int(b / 60)};
}

bool ueberTage(const TerminVorkommen& t)
{
    return t.ganztaegig() || t.beginn.secsTo(t.ende) >= kTagSek;
}

}

TerminPlaner::TerminPlaner(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cxScheduler1"));
    setMinimumSize(320, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void TerminPlaner::setAnsicht(int ansicht)
{
    m_ansicht = std::clamp(ansicht, int(Tag), int(Planung));
    anordnen();
}

void TerminPlaner::setTermine(const QDate& von, const QDate& bis, const QDate& datum, const QList<TerminVorkommen>& termine)
{
    // The chosen occurrence stays chosen when it is shown again.
    const bool mitWahl = m_gewaehlt >= 0 && m_gewaehlt < m_termine.size();
    const int nr = mitWahl ? m_termine[m_gewaehlt].nr : 0;
    const QDateTime beginn = mitWahl ? m_termine[m_gewaehlt].beginn : QDateTime();
    m_ziehen = Ziehen();
    m_von = von;
    m_bis = bis;
    m_datum = datum;
    m_termine = termine;
    m_gewaehlt = -1;
    if (mitWahl)
        waehlen(nr, TerminAnsichtDaten::ortszeit(beginn));
    anordnen();
}

void TerminPlaner::waehlen(int index)
{
    m_gewaehlt = index >= 0 && index < m_termine.size() ? index : -1;
    update();
}

bool TerminPlaner::waehlen(int nr, const QDateTime& beginn)
{
    const QDateTime wand = TerminAnsichtDaten::wandzeit(beginn);
    for (int i = 0; i < m_termine.size(); ++i)
        if (m_termine[i].nr == nr && m_termine[i].beginn == wand) {
            waehlen(i);
            return true;
        }
    waehlen(-1);
    return false;
}

void TerminPlaner::setMitarbeiter(const QList<int>& ids, const QStringList& namen)
{
    m_mitarbeiterIds = ids;
    m_mitarbeiterNamen = namen;
    anordnen();
}

void TerminPlaner::setErsteStunde(int stunde)
{
    m_ersteStunde = std::clamp(stunde, 0, 23);
    anordnen();
}

int TerminPlaner::sichtbareSlots() const
{
    return std::max(1, m_raster.flaeche.height() / std::max(1, m_raster.slotHoehe));
}

QRect TerminPlaner::terminRechteck(int index) const
{
    for (const Kasten& k : m_kaesten)
        if (k.termin == index)
            return k.rect;
    return {};
}

int TerminPlaner::terminBei(const QPoint& p) const
{
    for (auto it = m_kaesten.crbegin(); it != m_kaesten.crend(); ++it)
        if (it->rect.contains(p))
            return it->termin;
    return -1;
}

QDateTime TerminPlaner::zeitBei(const QPoint& p) const
{
    const Raster& r = m_raster;
    if (!m_von.isValid())
        return {};
    switch (m_ansicht) {
    case Tag:
    case Woche: {
        const int breite = std::max(1, r.flaeche.width() / r.spalten);
        const int spalte = (p.x() - r.flaeche.left()) / breite;
        if (p.x() < r.flaeche.left() || spalte >= r.spalten)
            return {};
        const QDate tag = m_von.addDays(spalte);
        if (r.ganztags.contains(p))
            return QDateTime(tag, QTime(0, 0));
        if (!r.flaeche.contains(p))
            return {};
        const int slot = (p.y() - r.flaeche.top()) / r.slotHoehe;
        const int minuten = std::min(m_ersteStunde * 60 + slot * kSlotMinuten, 24 * 60 - kSlotMinuten);
        return QDateTime(tag, QTime(minuten / 60, minuten % 60));
    }
    case Monat: {
        if (!r.flaeche.contains(p))
            return {};
        const int breite = std::max(1, r.flaeche.width() / 7);
        const int hoehe = std::max(1, r.flaeche.height() / r.zeilen);
        const int s = std::min(6, (p.x() - r.flaeche.left()) / breite);
        const int z = std::min(r.zeilen - 1, (p.y() - r.flaeche.top()) / hoehe);
        return QDateTime(m_von.addDays(z * 7 + s), QTime(0, 0));
    }
    case Jahr: {
        if (!r.flaeche.contains(p))
            return {};
        const int breite = std::max(1, r.flaeche.width() / 37);
        const int hoehe = std::max(1, r.flaeche.height() / 12);
        const int monat = std::min(11, (p.y() - r.flaeche.top()) / hoehe) + 1;
        const QDate erster(m_von.year(), monat, 1);
        const int tag = (p.x() - r.flaeche.left()) / breite - (erster.dayOfWeek() - 1) + 1;
        if (tag < 1 || tag > erster.daysInMonth())
            return {};
        return QDateTime(QDate(m_von.year(), monat, tag), QTime(0, 0));
    }
    case Planung: {
        if (!r.flaeche.contains(p))
            return {};
        const int breite = std::max(1, r.flaeche.width() / r.spalten);
        return QDateTime(m_von.addDays(std::min(r.spalten - 1, (p.x() - r.flaeche.left()) / breite)), QTime(0, 0));
    }
    }
    return {};
}

// ---- Layout -----------------------------------------------------------------------

void TerminPlaner::anordnen()
{
    m_kaesten.clear();
    m_ueberlauf.clear();
    m_raster = Raster();
    if (!m_von.isValid() || m_bis < m_von)
        return;
    switch (m_ansicht) {
    case Tag:
    case Woche:
        anordnenTagWoche();
        break;
    case Monat:
        anordnenMonat();
        break;
    case Jahr:
        anordnenJahr();
        break;
    case Planung:
        anordnenPlanung();
        break;
    }
    update();
}

void TerminPlaner::anordnenTagWoche()
{
    Raster& r = m_raster;
    const int n = tage();
    r.spalten = n;
    r.linkerRand = kZeitSpalte;
    const int breite = std::max(1, (width() - kZeitSpalte) / n);
    r.kopf = QRect(kZeitSpalte, 0, breite * n, kKopf);

    // Whole days first: a band above the slots, one line per lane.
    QList<int> ganz;
    QList<std::pair<qint64, qint64>> tagSpannen;
    for (int i = 0; i < m_termine.size(); ++i) {
        const TerminVorkommen& t = m_termine[i];
        if (!ueberTage(t))
            continue;
        QDate letzter = t.ende.date();
        if (t.ende.time() == QTime(0, 0))
            letzter = letzter.addDays(-1);
        const qint64 a = std::max<qint64>(0, m_von.daysTo(t.beginn.date()));
        const qint64 b = std::min<qint64>(n, m_von.daysTo(letzter) + 1);
        if (b <= a)
            continue;
        ganz.append(i);
        tagSpannen.append({a, b});
    }
    const QList<TerminSpur> ganzSpuren = TerminAnsichtDaten::spurenVerteilen(tagSpannen);
    int baender = 1;
    for (const TerminSpur& s : ganzSpuren)
        baender = std::max(baender, s.spur + 1);
    r.ganztags = QRect(kZeitSpalte, kKopf, breite * n, baender * kZeile + 4);
    for (int j = 0; j < ganz.size(); ++j) {
        const auto [a, b] = tagSpannen[j];
        m_kaesten.append({ganz[j],
                          QRect(kZeitSpalte + int(a) * breite + 2, r.ganztags.top() + 2 + ganzSpuren[j].spur * kZeile,
                                int(b - a) * breite - 4, kZeile - 2),
                          false});
    }

    // The time slots below.
    r.slotHoehe = 20;
    r.flaeche = QRect(kZeitSpalte, r.ganztags.bottom() + 1, breite * n, std::max(0, height() - r.ganztags.bottom() - 1));
    m_ersteStunde = std::clamp(m_ersteStunde, 0, std::max(0, 24 - sichtbareSlots() * kSlotMinuten / 60));
    const int ersteMinute = m_ersteStunde * 60;
    for (int d = 0; d < n; ++d) {
        const QDate tag = m_von.addDays(d);
        QList<int> amTag;
        QList<std::pair<qint64, qint64>> spannen;
        for (int i = 0; i < m_termine.size(); ++i) {
            const TerminVorkommen& t = m_termine[i];
            if (ueberTage(t))
                continue;
            // An appointment of no length still shows at its start.
            const bool punkt = t.beginn == t.ende && t.beginn.date() == tag;
            if (!punkt && (t.beginn >= TerminAnsichtDaten::wandzeit(tag.addDays(1), QTime(0, 0)) ||
                           t.ende <= TerminAnsichtDaten::wandzeit(tag, QTime(0, 0))))
                continue;
            const auto [a, b] = minutenAmTag(t, tag);
            amTag.append(i);
            spannen.append({a, std::max(b, a + kSlotMinuten / 2)});
        }
        const QList<TerminSpur> spuren = TerminAnsichtDaten::spurenVerteilen(spannen);
        const int innen = breite - 10; // room for a click beside the appointments
        for (int j = 0; j < amTag.size(); ++j) {
            const auto [a, b] = spannen[j];
            const int oben = r.flaeche.top() + int((a - ersteMinute) * r.slotHoehe / kSlotMinuten);
            const int unten = r.flaeche.top() + int((b - ersteMinute) * r.slotHoehe / kSlotMinuten);
            QRect rect(kZeitSpalte + d * breite + 2 + spuren[j].spur * innen / spuren[j].spuren, oben,
                       innen / spuren[j].spuren - 1, std::max(kZeile - 2, unten - oben - 1));
            rect = rect.intersected(r.flaeche);
            if (rect.height() > 2)
                m_kaesten.append({amTag[j], rect, false});
        }
    }
}

void TerminPlaner::anordnenMonat()
{
    Raster& r = m_raster;
    r.spalten = 7;
    r.zeilen = std::max(1, tage() / 7);
    const int breite = std::max(1, width() / 7);
    const int hoehe = std::max(1, (height() - kKopf) / r.zeilen);
    r.kopf = QRect(0, 0, breite * 7, kKopf);
    r.flaeche = QRect(0, kKopf, breite * 7, hoehe * r.zeilen);
    const QList<QList<int>> tage = TerminAnsichtDaten::nachTagen(m_termine, m_von, m_bis);
    const int platz = std::max(0, (hoehe - 18) / kZeile);
    for (int d = 0; d < tage.size(); ++d) {
        const QRect zelle(r.flaeche.left() + (d % 7) * breite, r.flaeche.top() + (d / 7) * hoehe, breite, hoehe);
        const QList<int>& liste = tage[d];
        const int zeigen = int(liste.size()) > platz ? std::max(0, platz - 1) : int(liste.size());
        if (zeigen < liste.size())
            m_ueberlauf.append(d);
        const QDate tag = m_von.addDays(d);
        for (int j = 0; j < zeigen; ++j) {
            const TerminVorkommen& t = m_termine[liste[j]];
            m_kaesten.append({liste[j], QRect(zelle.left() + 2, zelle.top() + 18 + j * kZeile, breite - 4, kZeile - 2),
                              !ueberTage(t) && t.beginn.date() == tag});
        }
    }
}

void TerminPlaner::anordnenJahr()
{
    Raster& r = m_raster;
    r.spalten = 37;
    r.zeilen = 12;
    r.linkerRand = kMonatsName;
    const int breite = std::max(1, (width() - kMonatsName) / 37);
    const int hoehe = std::max(1, (height() - kKopf) / 12);
    r.kopf = QRect(kMonatsName, 0, breite * 37, kKopf);
    r.flaeche = QRect(kMonatsName, kKopf, breite * 37, hoehe * 12);
    const QList<QList<int>> tage = TerminAnsichtDaten::nachTagen(m_termine, m_von, m_bis);
    for (int d = 0; d < tage.size(); ++d) {
        if (tage[d].isEmpty())
            continue;
        const QDate tag = m_von.addDays(d);
        const int spalte = QDate(tag.year(), tag.month(), 1).dayOfWeek() - 1 + tag.day() - 1;
        const QRect zelle(r.flaeche.left() + spalte * breite, r.flaeche.top() + (tag.month() - 1) * hoehe, breite, hoehe);
        // A day with appointments shows the first one's colour below its number.
        m_kaesten.append({tage[d].first(), QRect(zelle.left() + 1, zelle.top() + hoehe / 2, breite - 2, hoehe / 2 - 1), false});
    }
}

void TerminPlaner::anordnenPlanung()
{
    Raster& r = m_raster;
    const int n = tage();
    r.spalten = n;
    r.linkerRand = kNamenSpalte;
    const int breite = std::max(1, (width() - kNamenSpalte) / n);
    r.kopf = QRect(kNamenSpalte, 0, breite * n, kKopf);
    const QDateTime start = TerminAnsichtDaten::wandzeit(m_von, QTime(0, 0));
    // Each day column spans the working day 07:00 to 19:00; earlier and later times
    // stand at its edges, so that an hour's appointment is still to be seen.
    const auto x = [&](const QDateTime& t) {
        const qint64 tag = m_von.daysTo(t.date());
        if (tag < 0)
            return kNamenSpalte;
        if (tag >= n)
            return kNamenSpalte + n * breite;
        const double anteil = std::clamp(double(TerminAnsichtDaten::wandzeit(t.date(), QTime(7, 0)).secsTo(t)) / (12 * 3600.0), 0.0, 1.0);
        return kNamenSpalte + int((double(tag) + anteil) * breite);
    };
    const QDateTime ende = TerminAnsichtDaten::wandzeit(m_bis.addDays(1), QTime(0, 0));
    const int zeilen = int(m_mitarbeiterIds.size()) + 1;
    r.zeilen = zeilen;
    int oben = kKopf;
    r.zeilenOben.append(oben);
    for (int z = 0; z < zeilen; ++z) {
        const bool ohne = z == zeilen - 1;
        QList<int> inZeile;
        QList<std::pair<qint64, qint64>> spannen;
        for (int i = 0; i < m_termine.size(); ++i) {
            const TerminVorkommen& t = m_termine[i];
            bool gehoert = false;
            if (ohne) {
                gehoert = std::none_of(t.mitarbeiter.begin(), t.mitarbeiter.end(),
                                       [this](int id) { return m_mitarbeiterIds.contains(id); });
            } else {
                gehoert = t.mitarbeiter.contains(m_mitarbeiterIds[z]);
            }
            if (!gehoert || t.beginn >= ende || (t.ende <= start && t.ende != t.beginn))
                continue;
            const int x1 = x(t.beginn);
            const int x2 = std::max(x(t.ende), x1 + std::max(6, breite / 3));
            inZeile.append(i);
            spannen.append({x1, x2});
        }
        const QList<TerminSpur> spuren = TerminAnsichtDaten::spurenVerteilen(spannen);
        int lanes = 1;
        for (const TerminSpur& s : spuren)
            lanes = std::max(lanes, s.spur + 1);
        const int hoehe = std::max(26, lanes * kZeile + 6);
        for (int j = 0; j < inZeile.size(); ++j) {
            const int x1 = int(spannen[j].first), x2 = std::min(int(spannen[j].second), kNamenSpalte + n * breite);
            m_kaesten.append({inZeile[j], QRect(x1 + 1, oben + 3 + spuren[j].spur * kZeile, std::max(4, x2 - x1 - 2), kZeile - 2), true});
        }
        oben += hoehe;
        r.zeilenOben.append(oben);
    }
    r.flaeche = QRect(kNamenSpalte, kKopf, breite * n, oben - kKopf);
}

// ---- Drawing ----------------------------------------------------------------------

void TerminPlaner::zeichneKasten(QPainter& p, const Kasten& k) const
{
    const TerminVorkommen& t = m_termine[k.termin];
    const QRect r = k.rect;
    p.setPen(QColor(120, 120, 120));
    p.setBrush(t.farbe.isValid() ? t.farbe : QColor(Qt::white));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (k.termin == m_gewaehlt) {
        // The chosen one in a dark frame.
        p.setPen(QPen(QColor(20, 40, 120), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    // "Anzeigen als" as the strip at the left edge.
    const QRect streifen(r.left() + 1, r.top() + 1, std::min(5, std::max(1, r.width() - 2)), r.height() - 2);
    switch (t.anzeigenAls) {
    case 0:
        p.fillRect(streifen, Qt::white);
        break;
    case 1:
        p.fillRect(streifen, Qt::white);
        p.fillRect(streifen, QBrush(QColor(0, 90, 200), Qt::BDiagPattern));
        break;
    case 3:
        p.fillRect(streifen, QColor(128, 0, 128));
        break;
    default:
        p.fillRect(streifen, QColor(0, 90, 200));
        break;
    }
    if (r.width() < 30)
        return;
    const bool dunkel = (t.farbe.isValid() ? t.farbe : QColor(Qt::white)).lightness() < 110;
    p.setPen(dunkel ? Qt::white : Qt::black);
    QRect text = r.adjusted(8, 1, -3, -1);
    if (t.serie) {
        // A series shows the repeat sign at its right end.
        p.drawText(QRect(r.right() - 14, r.top() + 1, 12, kZeile - 4), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("\u21BB"));
        text.setRight(text.right() - 12);
    }
    QString zeile = t.betreff;
    if (k.mitZeit)
        zeile = t.beginn.toString(QStringLiteral("HH:mm ")) + zeile;
    QFont f = p.font();
    f.setStrikeOut(t.erledigt);
    p.setFont(f);
    const QFontMetrics fm(f);
    if (r.height() >= 2 * kZeile && !t.ort.isEmpty()) {
        p.drawText(QRect(text.left(), text.top(), text.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(zeile, Qt::ElideRight, text.width()));
        p.drawText(QRect(text.left(), text.top() + fm.height(), text.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(t.ort, Qt::ElideRight, text.width()));
    } else {
        p.drawText(QRect(text.left(), text.top(), text.width(), std::min(text.height(), kZeile - 4)),
                   Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(zeile, Qt::ElideRight, text.width()));
    }
    f.setStrikeOut(false);
    p.setFont(f);
}

void TerminPlaner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_von.isValid())
        return;
    switch (m_ansicht) {
    case Tag:
    case Woche:
        zeichneTagWoche(p);
        break;
    case Monat:
        zeichneMonat(p);
        break;
    case Jahr:
        zeichneJahr(p);
        break;
    case Planung:
        zeichnePlanung(p);
        break;
    }
    for (const Kasten& k : m_kaesten)
        zeichneKasten(p, k);
}

void TerminPlaner::zeichneTagWoche(QPainter& p) const
{
    const Raster& r = m_raster;
    const QLocale de = locale();
    const int breite = r.flaeche.width() / std::max(1, r.spalten);
    const QDate heute = QDate::currentDate();
    p.fillRect(QRect(0, 0, width(), r.flaeche.top()), kKopfFarbe);
    p.fillRect(QRect(0, r.flaeche.top(), kZeitSpalte, r.flaeche.height()), kKopfFarbe);
    for (int d = 0; d < r.spalten; ++d) {
        const QDate tag = m_von.addDays(d);
        const QRect kopf(kZeitSpalte + d * breite, 0, breite, kKopf);
        if (tag == heute)
            p.fillRect(kopf, kHeuteFarbe);
        const QString text = r.spalten == 1 ? de.toString(tag, QStringLiteral("dddd, d. MMMM yyyy"))
                                            : de.toString(tag, QStringLiteral("ddd dd.MM."));
        p.setPen(Qt::black);
        p.drawText(kopf, Qt::AlignCenter, text);
        p.fillRect(QRect(kopf.left(), r.ganztags.top(), breite, r.ganztags.height()), QColor(250, 250, 250));
    }
    const int anzahl = sichtbareSlots();
    for (int s = 0; s <= anzahl; ++s) {
        const int minuten = m_ersteStunde * 60 + s * kSlotMinuten;
        if (minuten >= 24 * 60)
            break;
        const int y = r.flaeche.top() + s * r.slotHoehe;
        // Working hours 08:00 to 17:00 on weekdays are drawn light.
        for (int d = 0; d < r.spalten; ++d) {
            const QDate tag = m_von.addDays(d);
            const bool arbeit = tag.dayOfWeek() <= 5 && minuten >= 8 * 60 && minuten < 17 * 60;
            p.fillRect(QRect(kZeitSpalte + d * breite, y, breite, r.slotHoehe), arbeit ? QColor(255, 255, 255) : kFremd);
        }
        p.setPen(minuten % 60 == 0 ? kLinie : QColor(228, 228, 228));
        p.drawLine(minuten % 60 == 0 ? 4 : kZeitSpalte, y, r.flaeche.right(), y);
        if (minuten % 60 == 0) {
            p.setPen(Qt::black);
            p.drawText(QRect(0, y, kZeitSpalte - 6, r.slotHoehe), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("%1:00").arg(minuten / 60, 2, 10, QLatin1Char('0')));
        }
    }
    p.setPen(kLinie);
    for (int d = 0; d <= r.spalten; ++d)
        p.drawLine(kZeitSpalte + d * breite, 0, kZeitSpalte + d * breite, height());
    p.drawLine(0, r.flaeche.top() - 1, width(), r.flaeche.top() - 1);
    p.drawLine(kZeitSpalte, kKopf, width(), kKopf);
}

void TerminPlaner::zeichneMonat(QPainter& p) const
{
    const Raster& r = m_raster;
    const QLocale de = locale();
    const int breite = r.flaeche.width() / 7;
    const int hoehe = r.flaeche.height() / std::max(1, r.zeilen);
    const QDate heute = QDate::currentDate();
    p.fillRect(r.kopf, kKopfFarbe);
    for (int s = 0; s < 7; ++s) {
        p.setPen(Qt::black);
        p.drawText(QRect(s * breite, 0, breite, kKopf), Qt::AlignCenter, de.dayName(s + 1, QLocale::LongFormat));
    }
    for (int d = 0; d < tage(); ++d) {
        const QDate tag = m_von.addDays(d);
        const QRect zelle(r.flaeche.left() + (d % 7) * breite, r.flaeche.top() + (d / 7) * hoehe, breite, hoehe);
        if (tag.month() != m_datum.month())
            p.fillRect(zelle, kFremd);
        const QRect nummer(zelle.left() + 2, zelle.top() + 1, zelle.width() - 6, 16);
        if (tag == heute)
            p.fillRect(QRect(zelle.left() + 1, zelle.top() + 1, zelle.width() - 1, 16), kHeuteFarbe);
        p.setPen(Qt::black);
        p.drawText(nummer, Qt::AlignRight | Qt::AlignVCenter,
                   tag.day() == 1 || d == 0 ? de.toString(tag, QStringLiteral("d. MMM")) : QString::number(tag.day()));
        if (m_ueberlauf.contains(d))
            p.drawText(QRect(zelle.left(), zelle.bottom() - 14, zelle.width() - 4, 14), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("\u2026"));
    }
    p.setPen(kLinie);
    for (int s = 0; s <= 7; ++s)
        p.drawLine(s * breite, 0, s * breite, r.flaeche.bottom());
    for (int z = 0; z <= r.zeilen; ++z)
        p.drawLine(0, r.flaeche.top() + z * hoehe, r.flaeche.right(), r.flaeche.top() + z * hoehe);
}

void TerminPlaner::zeichneJahr(QPainter& p) const
{
    const Raster& r = m_raster;
    const QLocale de = locale();
    const int breite = r.flaeche.width() / 37;
    const int hoehe = r.flaeche.height() / 12;
    const QDate heute = QDate::currentDate();
    p.fillRect(QRect(0, 0, width(), kKopf), kKopfFarbe);
    p.fillRect(QRect(0, kKopf, kMonatsName, r.flaeche.height()), kKopfFarbe);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, kMonatsName, kKopf), Qt::AlignCenter, QString::number(m_von.year()));
    for (int s = 0; s < 37; ++s)
        p.drawText(QRect(kMonatsName + s * breite, 0, breite, kKopf), Qt::AlignCenter,
                   de.dayName(s % 7 + 1, QLocale::ShortFormat).left(2));
    for (int m = 1; m <= 12; ++m) {
        const int y = r.flaeche.top() + (m - 1) * hoehe;
        p.setPen(Qt::black);
        p.drawText(QRect(6, y, kMonatsName - 6, hoehe), Qt::AlignLeft | Qt::AlignVCenter, de.standaloneMonthName(m));
        const QDate erster(m_von.year(), m, 1);
        const int versatz = erster.dayOfWeek() - 1;
        for (int s = 0; s < 37; ++s) {
            const QRect zelle(kMonatsName + s * breite, y, breite, hoehe);
            const int tag = s - versatz + 1;
            if (tag < 1 || tag > erster.daysInMonth()) {
                p.fillRect(zelle, QColor(225, 225, 225));
                continue;
            }
            const QDate datum(m_von.year(), m, tag);
            if (datum.dayOfWeek() >= 6)
                p.fillRect(zelle, kFremd);
            if (datum == heute)
                p.fillRect(zelle, kHeuteFarbe);
            p.setPen(Qt::black);
            p.drawText(QRect(zelle.left(), zelle.top(), zelle.width(), hoehe / 2), Qt::AlignCenter, QString::number(tag));
        }
    }
    p.setPen(kLinie);
    for (int s = 0; s <= 37; ++s)
        p.drawLine(kMonatsName + s * breite, kKopf, kMonatsName + s * breite, r.flaeche.bottom());
    for (int m = 0; m <= 12; ++m)
        p.drawLine(0, r.flaeche.top() + m * hoehe, r.flaeche.right(), r.flaeche.top() + m * hoehe);
}

void TerminPlaner::zeichnePlanung(QPainter& p) const
{
    const Raster& r = m_raster;
    const QLocale de = locale();
    const int breite = r.flaeche.width() / std::max(1, r.spalten);
    const QDate heute = QDate::currentDate();
    p.fillRect(QRect(0, 0, width(), kKopf), kKopfFarbe);
    p.fillRect(QRect(0, kKopf, kNamenSpalte, height() - kKopf), kKopfFarbe);
    for (int d = 0; d < r.spalten; ++d) {
        const QDate tag = m_von.addDays(d);
        const QRect spalte(kNamenSpalte + d * breite, kKopf, breite, r.flaeche.height());
        if (tag.dayOfWeek() >= 6)
            p.fillRect(spalte, kFremd);
        const QRect kopf(kNamenSpalte + d * breite, 0, breite, kKopf);
        if (tag == heute)
            p.fillRect(kopf, kHeuteFarbe);
        p.setPen(Qt::black);
        QString text = de.toString(tag, QStringLiteral("ddd dd.MM."));
        if (p.fontMetrics().horizontalAdvance(text) > breite - 4)
            text = de.toString(tag, QStringLiteral("dd.MM."));
        if (p.fontMetrics().horizontalAdvance(text) > breite - 4)
            text = QString::number(tag.day());
        p.drawText(kopf, Qt::AlignCenter, text);
    }
    for (int z = 0; z < r.zeilen && z + 1 < r.zeilenOben.size(); ++z) {
        const QString name = z < m_mitarbeiterNamen.size() ? m_mitarbeiterNamen[z] : QStringLiteral("Ohne Mitarbeiter");
        p.setPen(Qt::black);
        p.drawText(QRect(6, r.zeilenOben[z], kNamenSpalte - 8, r.zeilenOben[z + 1] - r.zeilenOben[z]),
                   Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    p.setPen(kLinie);
    for (int d = 0; d <= r.spalten; ++d)
        p.drawLine(kNamenSpalte + d * breite, 0, kNamenSpalte + d * breite, r.flaeche.bottom());
    for (int y : r.zeilenOben)
        p.drawLine(0, y, r.flaeche.right(), y);
}

// ---- Mouse ------------------------------------------------------------------------

void TerminPlaner::resizeEvent(QResizeEvent*)
{
    anordnen();
}

bool TerminPlaner::aufUnteremRand(int termin, const QPoint& p) const
{
    if ((m_ansicht != Tag && m_ansicht != Woche) || termin < 0 || ueberTage(m_termine[termin]))
        return false;
    for (const Kasten& k : m_kaesten)
        if (k.termin == termin && k.rect.contains(p))
            return p.y() >= k.rect.bottom() - 4;
    return false;
}

TerminVorkommen TerminPlaner::gezogen(const QPoint& p) const
{
    const Raster& r = m_raster;
    TerminVorkommen t = m_ziehen.original;
    // The point held inside the area the appointment moves in.
    const bool tage = m_ansicht == Monat || ueberTage(t);
    const QRect bereich = m_ansicht == Monat ? r.flaeche : (tage ? r.ganztags : r.flaeche);
    const auto halten = [&bereich](const QPoint& q) {
        return QPoint(std::clamp(q.x(), bereich.left(), bereich.right()), std::clamp(q.y(), bereich.top(), bereich.bottom()));
    };
    const QDateTime a = zeitBei(halten(m_ziehen.start));
    const QDateTime b = zeitBei(halten(p));
    if (!a.isValid() || !b.isValid())
        return t;
    if (tage) {
        const qint64 d = a.date().daysTo(b.date());
        t.beginn = t.beginn.addDays(d);
        t.ende = t.ende.addDays(d);
        return t;
    }
    const qint64 sek = TerminAnsichtDaten::wandzeit(a).secsTo(TerminAnsichtDaten::wandzeit(b));
    if (m_ziehen.ende) {
        t.ende = t.ende.addSecs(sek);
        if (t.ende <= t.beginn)
            t.ende = t.beginn.addSecs(kSlotMinuten * 60);
    } else {
        t.beginn = t.beginn.addSecs(sek);
        t.ende = t.ende.addSecs(sek);
    }
    return t;
}

void TerminPlaner::ziehenAbbrechen()
{
    if (m_ziehen.aktiv && m_ziehen.termin >= 0 && m_ziehen.termin < m_termine.size()) {
        m_termine[m_ziehen.termin] = m_ziehen.original;
        anordnen();
    }
    m_ziehen = Ziehen();
    unsetCursor();
}

void TerminPlaner::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    const int i = terminBei(pos);
    waehlen(i);
    if (event->button() != Qt::LeftButton)
        return;
    if (i < 0) {
        // The day's number in the month view opens that day.
        if (m_ansicht == Monat && m_raster.flaeche.contains(pos)) {
            const int hoehe = std::max(1, m_raster.flaeche.height() / m_raster.zeilen);
            if ((pos.y() - m_raster.flaeche.top()) % hoehe <= 17) {
                const QDateTime tag = zeitBei(pos);
                if (tag.isValid())
                    emit tagGewaehlt(tag.date());
            }
        }
        return;
    }
    // Day, week and month move their appointments.
    if (m_ansicht == Tag || m_ansicht == Woche || m_ansicht == Monat) {
        m_ziehen = Ziehen();
        m_ziehen.termin = i;
        m_ziehen.ende = aufUnteremRand(i, pos);
        m_ziehen.start = pos;
        m_ziehen.original = m_termine[i];
    }
}

void TerminPlaner::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton) || m_ziehen.termin < 0) {
        // The lower edge of a timed box shows that it can be pulled.
        if (aufUnteremRand(terminBei(pos), pos))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    if (!m_ziehen.aktiv && (pos - m_ziehen.start).manhattanLength() < QApplication::startDragDistance())
        return;
    m_ziehen.aktiv = true;
    setCursor(m_ziehen.ende ? Qt::SizeVerCursor : Qt::SizeAllCursor);
    m_termine[m_ziehen.termin] = gezogen(pos);
    anordnen();
}

void TerminPlaner::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_ziehen.termin < 0)
        return;
    const Ziehen z = m_ziehen;
    const TerminVorkommen neu = z.aktiv ? gezogen(event->position().toPoint()) : z.original;
    m_termine[z.termin] = z.original;
    m_ziehen = Ziehen();
    unsetCursor();
    anordnen();
    if (z.aktiv && (neu.beginn != z.original.beginn || neu.ende != z.original.ende))
        emit terminVerschoben(z.original.nr, TerminAnsichtDaten::ortszeit(z.original.beginn), TerminAnsichtDaten::ortszeit(neu.beginn),
                              TerminAnsichtDaten::ortszeit(neu.ende));
}

void TerminPlaner::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_ziehen.aktiv) {
        ziehenAbbrechen();
        return;
    }
    if (m_gewaehlt >= 0 && m_gewaehlt < m_termine.size()) {
        const TerminVorkommen& t = m_termine[m_gewaehlt];
        if (event->key() == Qt::Key_Delete) {
            emit terminLoeschen(t.nr, TerminAnsichtDaten::ortszeit(t.beginn));
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            emit terminDoppelklick(t.nr, TerminAnsichtDaten::ortszeit(t.beginn));
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TerminPlaner::contextMenuEvent(QContextMenuEvent* event)
{
    const int i = terminBei(event->pos());
    waehlen(i);
    QMenu menue(this);
    if (i >= 0) {
        const int nr = m_termine[i].nr;
        const QDateTime vorkommen = TerminAnsichtDaten::ortszeit(m_termine[i].beginn);
        menue.addAction(QStringLiteral("&Öffnen"), this, [this, nr, vorkommen] { emit terminDoppelklick(nr, vorkommen); });
        menue.addAction(QStringLiteral("&Löschen"), this, [this, nr, vorkommen] { emit terminLoeschen(nr, vorkommen); });
    } else {
        const QDateTime zeit = zeitBei(event->pos());
        if (!zeit.isValid())
            return;
        menue.addAction(QStringLiteral("&Neuer Termin"), this, [this, zeit] { emit neuerTermin(zeit); });
    }
    menue.exec(event->globalPos());
}

void TerminPlaner::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    ziehenAbbrechen();
    const int i = terminBei(pos);
    if (i >= 0) {
        emit terminDoppelklick(m_termine[i].nr, TerminAnsichtDaten::ortszeit(m_termine[i].beginn));
        return;
    }
    const QDateTime zeit = zeitBei(pos);
    if (zeit.isValid())
        emit neuerTermin(zeit);
}

void TerminPlaner::wheelEvent(QWheelEvent* event)
{
    if (m_ansicht != Tag && m_ansicht != Woche) {
        QWidget::wheelEvent(event);
        return;
    }
    const int schritte = event->angleDelta().y() / 120;
    if (schritte != 0)
        setErsteStunde(m_ersteStunde - schritte);
    event->accept();
}

}
