#include "crm/ui/TerminSerieEditor.h"

#include "core/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace domv {

namespace {

const char* const kTage[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
const char* const kNummern[] = {"ersten", "zweiten", "dritten", "vierten", "letzten"};
const int kNummerWerte[] = {1, 2, 3, 4, -1};

QComboBox* auswahl(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(eintraege);
    return c;
}

QSpinBox* zahlFeld(QWidget* eltern, const char* name, int min, int max)
{
    auto* s = new QSpinBox(eltern);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    return s;
}

QStringList tage()
{
    QStringList l;
    for (const char* t : kTage)
        l << QString::fromLatin1(t);
    return l;
}

QStringList nummern()
{
    QStringList l;
    for (const char* t : kNummern)
        l << QString::fromLatin1(t);
    return l;
}

QStringList monate()
{
    QStringList l;
    const QLocale de;
    for (int m = 1; m <= 12; ++m)
        l << de.standaloneMonthName(m);
    return l;
}

int nummerIndex(int n)
{
    for (int i = 0; i < 5; ++i)
        if (kNummerWerte[i] == n)
            return i;
    return 0;
}

QHBoxLayout* zeile(std::initializer_list<QWidget*> teile)
{
    auto* l = new QHBoxLayout;
    for (QWidget* w : teile)
        l->addWidget(w);
    l->addStretch();
    return l;
}

}

TerminSerieEditor::TerminSerieEditor(const QString& regel, const QDateTime& beginn, const QDateTime& ende, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcxSchedulerMyRecurrenceEventEditorForm"));
    setWindowTitle(QStringLiteral("Terminserie"));
    auto* haupt = new QVBoxLayout(this);

    auto* termin = new QGroupBox(QStringLiteral("Termin"), this);
    auto* tl = new QGridLayout(termin);
    m_startDatum = new QDateEdit(beginn.date(), termin);
    m_startDatum->setObjectName(QStringLiteral("deStart"));
    m_startDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_startDatum->setCalendarPopup(true);
    m_start = new QTimeEdit(beginn.time(), termin);
    m_start->setObjectName(QStringLiteral("teStart"));
    m_ende = new QTimeEdit(ende.time(), termin);
    m_ende->setObjectName(QStringLiteral("teEnd"));
    for (QTimeEdit* z : {m_start, m_ende})
        z->setDisplayFormat(QStringLiteral("hh:mm"));
    m_dauer = new QLabel(termin);
    m_dauer->setObjectName(QStringLiteral("cbDuration"));
    m_tage = beginn.date().daysTo(ende.date());
    tl->addWidget(new QLabel(QStringLiteral("Start:"), termin), 0, 0);
    tl->addWidget(m_startDatum, 0, 1);
    tl->addWidget(m_start, 0, 2);
    tl->addWidget(new QLabel(QStringLiteral("Ende:"), termin), 0, 3);
    tl->addWidget(m_ende, 0, 4);
    tl->addWidget(new QLabel(QStringLiteral("Dauer:"), termin), 0, 5);
    tl->addWidget(m_dauer, 0, 6);
    haupt->addWidget(termin);
    connect(m_start, &QTimeEdit::timeChanged, this, &TerminSerieEditor::dauerZeigen);
    connect(m_ende, &QTimeEdit::timeChanged, this, &TerminSerieEditor::dauerZeigen);

    auto* muster = new QGroupBox(QStringLiteral("Serienmuster"), this);
    auto* ml = new QHBoxLayout(muster);
    auto* arten = new QVBoxLayout;
    m_muster = new QButtonGroup(this);
    const char* const kArten[] = {"Täglich", "Wöchentlich", "Monatlich", "Jährlich"};
    const char* const kArtNamen[] = {"rbDaily", "rbWeekly", "rbMonthly", "rbYearly"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kArten[i]), muster);
        r->setObjectName(QString::fromLatin1(kArtNamen[i]));
        m_muster->addButton(r, i);
        arten->addWidget(r);
    }
    arten->addStretch();
    ml->addLayout(arten);
    m_seiten = new QStackedWidget(muster);
    ml->addWidget(m_seiten, 1);

    // daily
    auto* taeglich = new QWidget(m_seiten);
    auto* dl = new QVBoxLayout(taeglich);
    auto* dGruppe = new QButtonGroup(taeglich);
    m_taeglichJeden = new QRadioButton(QStringLiteral("Jeden"), taeglich);
    m_taeglichJeden->setObjectName(QStringLiteral("rbDay"));
    m_taeglichTage = zahlFeld(taeglich, "meDay", 1, 999);
    m_taeglichArbeitstag = new QRadioButton(QStringLiteral("Jeden Arbeitstag"), taeglich);
    m_taeglichArbeitstag->setObjectName(QStringLiteral("rbEveryWeekday"));
    dGruppe->addButton(m_taeglichJeden);
    dGruppe->addButton(m_taeglichArbeitstag);
    dl->addLayout(zeile({m_taeglichJeden, m_taeglichTage, new QLabel(QStringLiteral("Tag"), taeglich)}));
    dl->addLayout(zeile({m_taeglichArbeitstag}));
    dl->addStretch();
    m_seiten->addWidget(taeglich);

    // weekly
    auto* woechentlich = new QWidget(m_seiten);
    auto* wl = new QGridLayout(woechentlich);
    m_wochen = zahlFeld(woechentlich, "meNumOfWeek", 1, 99);
    wl->addLayout(zeile({new QLabel(QStringLiteral("Jede/Alle"), woechentlich), m_wochen,
                         new QLabel(QStringLiteral("Woche(n) am"), woechentlich)}),
                  0, 0, 1, 4);
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(kTage[i]), woechentlich);
        c->setObjectName(QStringLiteral("cbWeekday%1").arg(i + 1));
        m_wochentage << c;
        wl->addWidget(c, 1 + i / 4, i % 4);
    }
    m_seiten->addWidget(woechentlich);

    // monthly
    auto* monatlich = new QWidget(m_seiten);
    auto* mol = new QVBoxLayout(monatlich);
    auto* mGruppe = new QButtonGroup(monatlich);
    m_monatTag = new QRadioButton(QStringLiteral("Am"), monatlich);
    m_monatTag->setObjectName(QStringLiteral("rbDayNumberOfMonth"));
    m_monatTagNr = zahlFeld(monatlich, "meDayNumber", 1, 31);
    m_monatIntervall = zahlFeld(monatlich, "meNumberOfMonth", 1, 99);
    m_monatWochentag = new QRadioButton(QStringLiteral("Am"), monatlich);
    m_monatWochentag->setObjectName(QStringLiteral("rbDayOfWeekOfMonth"));
    m_monatNummer = auswahl(monatlich, "cbWeek", nummern());
    m_monatWochentagWahl = auswahl(monatlich, "cbDay", tage());
    m_monatIntervall2 = zahlFeld(monatlich, "meNumberOfMonth2", 1, 99);
    mGruppe->addButton(m_monatTag);
    mGruppe->addButton(m_monatWochentag);
    mol->addLayout(zeile({m_monatTag, m_monatTagNr, new QLabel(QStringLiteral(". Tag jedes"), monatlich), m_monatIntervall,
                          new QLabel(QStringLiteral(". Monats"), monatlich)}));
    mol->addLayout(zeile({m_monatWochentag, m_monatNummer, m_monatWochentagWahl,
                          new QLabel(QStringLiteral("jeden/alle"), monatlich), m_monatIntervall2,
                          new QLabel(QStringLiteral("Monat(e)"), monatlich)}));
    mol->addStretch();
    m_seiten->addWidget(monatlich);

    // yearly
    auto* jaehrlich = new QWidget(m_seiten);
    auto* jl = new QVBoxLayout(jaehrlich);
    auto* jGruppe = new QButtonGroup(jaehrlich);
    m_jahrTag = new QRadioButton(QStringLiteral("Jeden"), jaehrlich);
    m_jahrTag->setObjectName(QStringLiteral("rbDayOfMonth"));
    m_jahrTagNr = zahlFeld(jaehrlich, "meDayOfMonth", 1, 31);
    m_jahrMonat = auswahl(jaehrlich, "cbMonthOfYear", monate());
    m_jahrWochentag = new QRadioButton(QStringLiteral("Am"), jaehrlich);
    m_jahrWochentag->setObjectName(QStringLiteral("rbDayOfWeek"));
    m_jahrNummer = auswahl(jaehrlich, "cbWeekOfMonth", nummern());
    m_jahrWochentagWahl = auswahl(jaehrlich, "cbDayOfWeek", tage());
    m_jahrMonat2 = auswahl(jaehrlich, "cbMonthOfYear2", monate());
    jGruppe->addButton(m_jahrTag);
    jGruppe->addButton(m_jahrWochentag);
    // The "." between the day and the month.
    jl->addLayout(zeile({m_jahrTag, m_jahrTagNr, new QLabel(QStringLiteral("."), jaehrlich), m_jahrMonat}));
    jl->addLayout(zeile({m_jahrWochentag, m_jahrNummer, m_jahrWochentagWahl, new QLabel(QStringLiteral("im"), jaehrlich),
                         m_jahrMonat2}));
    jl->addStretch();
    m_seiten->addWidget(jaehrlich);
    connect(m_muster, &QButtonGroup::idClicked, m_seiten, &QStackedWidget::setCurrentIndex);
    haupt->addWidget(muster);

    auto* dauer = new QGroupBox(QStringLiteral("Seriendauer"), this);
    auto* rl = new QVBoxLayout(dauer);
    auto* rGruppe = new QButtonGroup(dauer);
    m_keinEnde = new QRadioButton(QStringLiteral("Kein Enddatum"), dauer);
    m_keinEnde->setObjectName(QStringLiteral("rbNoEndDate"));
    m_endetNach = new QRadioButton(QStringLiteral("Endet nach:"), dauer);
    m_endetNach->setObjectName(QStringLiteral("rbEndAfter"));
    m_anzahl = zahlFeld(dauer, "meEndAfter", 1, 999);
    m_endetAm = new QRadioButton(QStringLiteral("Endet am:"), dauer);
    m_endetAm->setObjectName(QStringLiteral("rbEndBy"));
    m_bis = new QDateEdit(dauer);
    m_bis->setObjectName(QStringLiteral("deEndBy"));
    m_bis->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_bis->setCalendarPopup(true);
    for (QRadioButton* r : {m_keinEnde, m_endetNach, m_endetAm})
        rGruppe->addButton(r);
    rl->addLayout(zeile({m_keinEnde}));
    rl->addLayout(zeile({m_endetNach, m_anzahl, new QLabel(QStringLiteral("Terminen"), dauer)}));
    rl->addLayout(zeile({m_endetAm, m_bis}));
    haupt->addWidget(dauer);

    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* abbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("btnCancel"));
    m_entfernen = new QPushButton(QStringLiteral("Serie entfernen"), this);
    m_entfernen->setObjectName(QStringLiteral("btnRemove"));
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbruch);
    knoepfe->addWidget(m_entfernen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] {
        // A pattern that never occurs from the start is refused; the dialog stays.
        if (!TerminKalenderRegeln::serieGueltig(serie(), this->beginn())) {
            MsgDlg(TerminKalenderRegeln::kMsgSerieUngueltig, MsgKind::Information);
            return;
        }
        accept();
    });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_entfernen, &QPushButton::clicked, this, [this] {
        m_entfernt = true;
        accept();
    });

    // A series that was set before can be removed; a new one starts weekly on the
    // start's weekday, ten times.
    TerminSerie s;
    const bool vorhanden = TerminKalenderRegeln::serieLesen(regel, s);
    m_entfernen->setVisible(vorhanden || TerminKalenderRegeln::istSerie(regel));
    if (vorhanden) {
        m_ausnahmen = s.ausnahmen;
    } else {
        s = TerminSerie();
        s.frequenz = TerminSerie::Woechentlich;
        s.tage = {TerminSerie::Wochentag{beginn.date().dayOfWeek(), 0}};
        s.anzahl = 10;
    }
    zeigen(s);
    dauerZeigen();
}

void TerminSerieEditor::zeigen(const TerminSerie& s)
{
    const QDate start = m_startDatum->date();
    // Defaults from the start for the patterns not chosen.
    m_taeglichTage->setValue(1);
    m_taeglichJeden->setChecked(true);
    m_wochen->setValue(1);
    for (int i = 0; i < 7; ++i)
        m_wochentage[i]->setChecked(i + 1 == start.dayOfWeek());
    m_monatTag->setChecked(true);
    m_monatTagNr->setValue(start.day());
    m_monatIntervall->setValue(1);
    m_monatIntervall2->setValue(1);
    m_monatNummer->setCurrentIndex(std::min(4, (start.day() - 1) / 7));
    m_monatWochentagWahl->setCurrentIndex(start.dayOfWeek() - 1);
    m_jahrTag->setChecked(true);
    m_jahrTagNr->setValue(start.day());
    m_jahrMonat->setCurrentIndex(start.month() - 1);
    m_jahrNummer->setCurrentIndex(std::min(4, (start.day() - 1) / 7));
    m_jahrWochentagWahl->setCurrentIndex(start.dayOfWeek() - 1);
    m_jahrMonat2->setCurrentIndex(start.month() - 1);

    const bool mitNummer = !s.tage.isEmpty() && s.tage.first().nummer != 0;
    switch (s.frequenz) {
    case TerminSerie::Taeglich:
        m_taeglichTage->setValue(s.intervall);
        break;
    case TerminSerie::Woechentlich: {
        QList<int> t;
        for (const auto& w : s.tage)
            t << w.tag;
        if (s.intervall == 1 && t == QList<int>{1, 2, 3, 4, 5}) {
            // Workdays are a daily pattern in this editor.
            m_taeglichArbeitstag->setChecked(true);
            m_muster->button(TerminSerie::Taeglich)->setChecked(true);
            m_seiten->setCurrentIndex(TerminSerie::Taeglich);
            break;
        }
        m_wochen->setValue(s.intervall);
        if (!t.isEmpty())
            for (int i = 0; i < 7; ++i)
                m_wochentage[i]->setChecked(t.contains(i + 1));
        break;
    }
    case TerminSerie::Monatlich:
        if (mitNummer) {
            m_monatWochentag->setChecked(true);
            m_monatNummer->setCurrentIndex(nummerIndex(s.tage.first().nummer));
            m_monatWochentagWahl->setCurrentIndex(s.tage.first().tag - 1);
            m_monatIntervall2->setValue(s.intervall);
        } else {
            if (!s.monatsTage.isEmpty() && s.monatsTage.first() > 0)
                m_monatTagNr->setValue(s.monatsTage.first());
            m_monatIntervall->setValue(s.intervall);
        }
        break;
    case TerminSerie::Jaehrlich: {
        const int monat = s.monate.isEmpty() ? start.month() : s.monate.first();
        if (mitNummer) {
            m_jahrWochentag->setChecked(true);
            m_jahrNummer->setCurrentIndex(nummerIndex(s.tage.first().nummer));
            m_jahrWochentagWahl->setCurrentIndex(s.tage.first().tag - 1);
            m_jahrMonat2->setCurrentIndex(monat - 1);
        } else {
            if (!s.monatsTage.isEmpty() && s.monatsTage.first() > 0)
                m_jahrTagNr->setValue(s.monatsTage.first());
            m_jahrMonat->setCurrentIndex(monat - 1);
        }
        break;
    }
    }
    if (!m_taeglichArbeitstag->isChecked()) {
        m_muster->button(s.frequenz)->setChecked(true);
        m_seiten->setCurrentIndex(s.frequenz);
    }
    m_anzahl->setValue(s.anzahl > 0 ? s.anzahl : 10);
    m_bis->setDate(s.bis.isValid() ? s.bis.date() : start.addMonths(3));
    if (s.anzahl > 0)
        m_endetNach->setChecked(true);
    else if (s.bis.isValid())
        m_endetAm->setChecked(true);
    else
        m_keinEnde->setChecked(true);
}

TerminSerie TerminSerieEditor::serie() const
{
    TerminSerie s;
    const auto tag = [](int nummer, int wochentag) { return TerminSerie::Wochentag{wochentag, nummer}; };
    switch (m_muster->checkedId()) {
    case TerminSerie::Taeglich:
        if (m_taeglichArbeitstag->isChecked()) {
            s.frequenz = TerminSerie::Woechentlich;
            for (int t = 1; t <= 5; ++t)
                s.tage << tag(0, t);
        } else {
            s.frequenz = TerminSerie::Taeglich;
            s.intervall = m_taeglichTage->value();
        }
        break;
    case TerminSerie::Monatlich:
        s.frequenz = TerminSerie::Monatlich;
        if (m_monatWochentag->isChecked()) {
            s.intervall = m_monatIntervall2->value();
            s.tage << tag(kNummerWerte[m_monatNummer->currentIndex()], m_monatWochentagWahl->currentIndex() + 1);
        } else {
            s.intervall = m_monatIntervall->value();
            s.monatsTage << m_monatTagNr->value();
        }
        break;
    case TerminSerie::Jaehrlich:
        s.frequenz = TerminSerie::Jaehrlich;
        if (m_jahrWochentag->isChecked()) {
            s.monate << m_jahrMonat2->currentIndex() + 1;
            s.tage << tag(kNummerWerte[m_jahrNummer->currentIndex()], m_jahrWochentagWahl->currentIndex() + 1);
        } else {
            s.monate << m_jahrMonat->currentIndex() + 1;
            s.monatsTage << m_jahrTagNr->value();
        }
        break;
    default:
        s.frequenz = TerminSerie::Woechentlich;
        s.intervall = m_wochen->value();
        for (int i = 0; i < 7; ++i)
            if (m_wochentage[i]->isChecked())
                s.tage << tag(0, i + 1);
        if (s.tage.isEmpty())
            s.tage << tag(0, m_startDatum->date().dayOfWeek());
        break;
    }
    if (m_endetNach->isChecked())
        s.anzahl = m_anzahl->value();
    else if (m_endetAm->isChecked())
        s.bis = QDateTime(m_bis->date(), QTime(23, 59, 59)); // the whole last day
    s.ausnahmen = m_ausnahmen;
    return s;
}

QString TerminSerieEditor::regel() const
{
    return TerminKalenderRegeln::serieSchreiben(serie());
}

QDateTime TerminSerieEditor::beginn() const
{
    return QDateTime(m_startDatum->date(), m_start->time());
}

QDateTime TerminSerieEditor::ende() const
{
    return QDateTime(m_startDatum->date().addDays(m_tage), m_ende->time());
}

void TerminSerieEditor::dauerZeigen()
{
    const qint64 minuten = std::max<qint64>(0, beginn().secsTo(ende()) / 60);
    if (minuten % (24 * 60) == 0 && minuten > 0)
        m_dauer->setText(minuten == 24 * 60 ? QStringLiteral("1 Tag") : QStringLiteral("%1 Tage").arg(minuten / (24 * 60)));
    else if (minuten % 60 == 0 && minuten > 0)
        m_dauer->setText(minuten == 60 ? QStringLiteral("1 Stunde") : QStringLiteral("%1 Stunden").arg(minuten / 60));
    else
        m_dauer->setText(QStringLiteral("%1 Minuten").arg(minuten));
}

}
