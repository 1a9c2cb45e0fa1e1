#include "accounting/ui/TJournalEinAusDlg.h"
#include "accounting/ui/Zeitraumdaten.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TDM_2.h"
#include "core/report/Report.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportTexts.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "core/CommandRegistry.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

namespace {
Q_LOGGING_CATEGORY(lcJournal, "domv.journal")
constexpr int kGesamt = 8;
constexpr int kEingegeben = 7;
const char* const kWertNamen[9] = {"LabelEinNetto", "LabelEinUst", "LabelEinBrutto", "LabelAusNetto", "LabelAusUst",
                                   "LabelAusBrutto", "LabelSaldoNetto", "LabelSaldoUst", "LabelSaldoBrutto"};

void fuellen(QComboBox* c, const EntryList& l)
{
    c->clear();
    for (const ListEntry& e : l)
        c->addItem(e.Text, e.Key);
}
}

TJournalEinAusDlg::TJournalEinAusDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_dm2(dm2)
    , m_zeilen(std::make_shared<report::ReportRows>())
{
    setObjectName(QStringLiteral("JournalEinAusDlg"));
    setWindowTitle(QStringLiteral("Journal Einnahmen und Ausgaben (Ist-Buchhaltung)"));
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* weiter = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Weiter"), QKeySequence(QStringLiteral("Ctrl+W")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    auto* haus = addBarButton(bar, this, QStringLiteral("HausBtn"), QStringLiteral("&Haus"), QKeySequence(QStringLiteral("Ctrl+H")));
    bar->addStretch(1);
    main->addLayout(bar);
    connect(weiter, &QPushButton::clicked, this, &TJournalEinAusDlg::weiterClick);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(haus, &QPushButton::clicked, this, &TJournalEinAusDlg::hausClick);

    m_haus = new QLabel(this);
    m_haus->setObjectName(QStringLiteral("LabelHaus"));
    QFont f = m_haus->font();
    f.setBold(true);
    m_haus->setFont(f);
    main->addWidget(m_haus);

    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this), r, 0);
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    m_zeit->addItems(ZeitraumListe);
    grid->addWidget(m_zeit, r, 1);
    auto* daten = new QHBoxLayout;
    daten->addWidget(new QLabel(QStringLiteral("von"), this));
    m_von = new QDateEdit(this);
    m_von->setObjectName(QStringLiteral("VonMEdit"));
    daten->addWidget(m_von);
    daten->addWidget(new QLabel(QStringLiteral("bis"), this));
    m_bis = new QDateEdit(this);
    m_bis->setObjectName(QStringLiteral("BisMEdit"));
    daten->addWidget(m_bis);
    for (QDateEdit* d : {m_von, m_bis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
    }
    grid->addLayout(daten, r, 2, 1, 3);
    ++r;
    m_journal = new QRadioButton(QStringLiteral("Journal"), this);
    m_journal->setObjectName(QStringLiteral("RadioButtonJournal"));
    m_nachKonten = new QRadioButton(QStringLiteral("Buchungsübersicht nach Konten"), this);
    m_nachKonten->setObjectName(QStringLiteral("RadioButtonNachKonten"));
    m_journal->setChecked(true);
    grid->addWidget(m_journal, r, 1);
    grid->addWidget(m_nachKonten, r, 2, 1, 3);
    ++r;
    auto kontoBox = [this](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setMinimumWidth(260);
        c->installEventFilter(this);
        return c;
    };
    grid->addWidget(new QLabel(QStringLiteral("Einnahmen:"), this), r, 0);
    m_eVon = kontoBox(QStringLiteral("EVonKontoCBox"));
    m_eBis = kontoBox(QStringLiteral("EBisKontoCBox"));
    grid->addWidget(m_eVon, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("bis"), this), r, 2);
    grid->addWidget(m_eBis, r, 3, 1, 2);
    ++r;
    grid->addWidget(new QLabel(QStringLiteral("Ausgaben:"), this), r, 0);
    m_aVon = kontoBox(QStringLiteral("AVonKontoCBox"));
    m_aBis = kontoBox(QStringLiteral("ABisKontoCBox"));
    grid->addWidget(m_aVon, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("bis"), this), r, 2);
    grid->addWidget(m_aBis, r, 3, 1, 2);
    main->addLayout(grid);

    auto* drucken = new QGroupBox(QStringLiteral("Drucken:"), this);
    auto* d = new QHBoxLayout(drucken);
    m_ein = new QRadioButton(QStringLiteral("Einnahmen"), drucken);
    m_ein->setObjectName(QStringLiteral("RadioButtonEin"));
    m_aus = new QRadioButton(QStringLiteral("Ausgaben"), drucken);
    m_aus->setObjectName(QStringLiteral("RadioButtonAus"));
    m_einAus = new QRadioButton(QStringLiteral("Einnahmen && Ausgaben"), drucken);
    m_einAus->setObjectName(QStringLiteral("RadioButtonEinAus"));
    m_einAus->setChecked(true);
    d->addWidget(m_ein);
    d->addWidget(m_aus);
    d->addWidget(m_einAus);
    d->addStretch(1);
    m_sortLabel = new QLabel(QStringLiteral("Sortiere:"), drucken);
    m_sort = new QComboBox(drucken);
    m_sort->setObjectName(QStringLiteral("SortCBox"));
    m_sort->addItems({QStringLiteral("Datum"), QStringLiteral("Bel.-Nr."), QStringLiteral("Betrag")});
    d->addWidget(m_sortLabel);
    d->addWidget(m_sort);
    main->addWidget(drucken);

    auto* status = new QGroupBox(QStringLiteral("Status:"), this);
    auto* s = new QGridLayout(status);
    const QStringList spalten{QStringLiteral("Netto"), QStringLiteral("Ust."), QStringLiteral("Brutto")};
    const QStringList zeilen{QStringLiteral("Einnahmen:"), QStringLiteral("Ausgaben:"), QStringLiteral("Saldo:")};
    for (int c = 0; c < 3; ++c) {
        auto* l = new QLabel(spalten[c], status);
        l->setAlignment(Qt::AlignRight);
        s->addWidget(l, 0, c + 1);
    }
    for (int z = 0; z < 3; ++z) {
        s->addWidget(new QLabel(zeilen[z], status), z + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto* l = new QLabel(status);
            l->setObjectName(QString::fromLatin1(kWertNamen[z * 3 + c]));
            l->setAlignment(Qt::AlignRight);
            l->setMinimumWidth(110);
            s->addWidget(l, z + 1, c + 1);
            m_werte[z * 3 + c] = l;
        }
    }
    QFont fett = m_werte[8]->font();
    fett.setBold(true);
    m_werte[8]->setFont(fett);
    main->addWidget(status);
    m_warten = new QLabel(QStringLiteral("Auswertung läuft. Bitte warten..."), this);
    m_warten->setObjectName(QStringLiteral("LabelWarten"));
    m_warten->setVisible(false);
    main->addWidget(m_warten);

    connect(m_zeit, &QComboBox::currentIndexChanged, this, &TJournalEinAusDlg::zeitGewaehlt);
    connect(m_von, &QDateEdit::dateChanged, this, &TJournalEinAusDlg::datumGeaendert);
    connect(m_bis, &QDateEdit::dateChanged, this, &TJournalEinAusDlg::datumGeaendert);
    connect(m_journal, &QRadioButton::toggled, this, &TJournalEinAusDlg::modusGeaendert);
    for (QRadioButton* b : {m_ein, m_aus, m_einAus})
        connect(b, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                Auswerten();
        });
    for (QComboBox* c : {m_eVon, m_eBis, m_aVon, m_aBis, m_sort})
        connect(c, &QComboBox::currentIndexChanged, this, &TJournalEinAusDlg::Auswerten);

    // The stored period choice; the dates follow for the house on showing.
    m_schutz = true;
    QDate von, bis, fv, fb;
    m_zeit->setCurrentIndex(std::clamp(TVarsRoutines::LoadPeriodChoice(QStringLiteral("1"), von, bis, fv, fb), 0, kGesamt));
    m_schutz = false;
    setFixedSize(sizeHint());
}

TJournalEinAusDlg::~TJournalEinAusDlg()
{
    if (!m_gezeigt)
        return;
    TVarsRoutines::SavePeriodChoice(QStringLiteral("1"), m_zeit->currentIndex(), m_von->date(), m_bis->date());
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("JournalSort"), QStringLiteral("Sortiere"), m_sort->currentIndex());
    ini.writeInteger(QStringLiteral("JournalEinAus"), QStringLiteral("Journal"), m_nachKonten->isChecked() ? 1 : 0);
}

void TJournalEinAusDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    m_schutz = true;
    const IniFile ini(TVars::DomvIniFileName());
    m_sort->setCurrentIndex(std::clamp(ini.readInteger(QStringLiteral("JournalSort"), QStringLiteral("Sortiere"), 0), 0, 2));
    (ini.readInteger(QStringLiteral("JournalEinAus"), QStringLiteral("Journal"), 0) == 1 ? m_nachKonten : m_journal)->setChecked(true);
    m_sort->setVisible(m_journal->isChecked());
    m_sortLabel->setVisible(m_journal->isChecked());
    m_schutz = false;
    // The dates for the dialog's house; HausLaden recomputes.
    zeitGewaehlt();
}

bool TJournalEinAusDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TJournalEinAusDlg::HausLaden()
{
    m_hausText = TVarsRoutines::ObjektText(Haus, false, m_db);
    m_haus->setText(m_hausText);
    m_schutz = true;
    EntryList l;
    m_dm2.FillKontenList(7, -1, Haus, l);
    fuellen(m_eVon, l);
    fuellen(m_eBis, l);
    m_dm2.FillKontenList(3, -1, Haus, l);
    fuellen(m_aVon, l);
    fuellen(m_aBis, l);
    for (QComboBox* c : {m_eVon, m_aVon})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QComboBox* c : {m_eBis, m_aBis})
        c->setCurrentIndex(c->count() - 1);
    m_schutz = false;
    Auswerten();
}

int TJournalEinAusDlg::seite() const
{
    return m_ein->isChecked() ? JournalEinAus::kEinnahmen : m_aus->isChecked() ? JournalEinAus::kAusgaben : JournalEinAus::kBeide;
}

JournalEinAus::Auswahl TJournalEinAusDlg::auswahl() const
{
    JournalEinAus::Auswahl a;
    a.onr = Haus;
    a.eVon = JournalEinAus::kontoNr(m_eVon->currentText());
    a.eBis = JournalEinAus::kontoNr(m_eBis->currentText());
    a.aVon = JournalEinAus::kontoNr(m_aVon->currentText());
    a.aBis = JournalEinAus::kontoNr(m_aBis->currentText());
    a.von = Vars ? Vars->DatumVon : m_von->date();
    a.bis = Vars ? Vars->DatumBis : m_bis->date();
    a.nachKonten = m_nachKonten->isChecked();
    a.seite = seite();
    a.sortierung = m_sort->currentIndex();
    return a;
}

void TJournalEinAusDlg::Auswerten()
{
    if (m_schutz)
        return;
    if (m_eVon->count() == 0 && m_aVon->count() == 0) {
        MsgDlg(JournalEinAus::kMsgKeineKonten, MsgKind::Information);
        return;
    }
    m_schutz = true;
    if (m_eVon->count() == 0 && m_ein->isChecked())
        m_aus->setChecked(true);
    else if (m_aVon->count() == 0 && m_aus->isChecked())
        m_ein->setChecked(true);
    m_schutz = false;
    if (m_aBis->currentIndex() < m_aVon->currentIndex()) {
        MsgDlg(JournalEinAus::kMsgAusgabeBis, MsgKind::Information);
        return;
    }
    if (m_eBis->currentIndex() < m_eVon->currentIndex()) {
        MsgDlg(JournalEinAus::kMsgEinnahmeBis, MsgKind::Information);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_warten->setVisible(true);
    m_warten->repaint();
    struct Ende {
        QLabel* w;
        ~Ende()
        {
            w->setVisible(false);
            QApplication::restoreOverrideCursor();
        }
    } ende{m_warten};
    m_zeilen = std::make_shared<report::ReportRows>(JournalEinAus::zeilen(m_db, auswahl()));
    m_summen = JournalEinAus::summieren(*m_zeilen);
    const QString g = Vars ? Vars->Geldsymbol : QStringLiteral("€");
    const double werte[9] = {m_summen.einNetto, m_summen.einUst(), m_summen.einBrutto, m_summen.ausNetto, m_summen.ausUst(),
                             m_summen.ausBrutto, m_summen.saldoNetto(), m_summen.saldoUst(), m_summen.saldoBrutto()};
    for (int i = 0; i < 9; ++i) {
        m_werte[i]->setText(JournalEinAus::betragText(werte[i], g));
        if (i >= 6)
            m_werte[i]->setStyleSheet(werte[i] < 0 ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    }
}

void TJournalEinAusDlg::zeitGewaehlt()
{
    if (m_schutz)
        return;
    const int wahl = m_zeit->currentIndex();
    QString von, bis;
    QDate dv = m_von->date(), db = m_bis->date();
    TVarsRoutines::PeriodToDates(wahl, kGesamt, Haus, von, bis, dv, db, Vars ? Vars->FreiVon : dv, Vars ? Vars->FreiBis : db, &m_db);
    if (wahl == kGesamt) {
        dv = QDate(1899, 12, 30);
        db = QDate(9998, 12, 31);
    }
    zeitraumdaten::zeigen(*m_von, *m_bis, m_schutz, dv, db);
    if (m_gezeigt)
        HausLaden();
}

void TJournalEinAusDlg::datumGeaendert()
{
    if (zeitraumdaten::eingegeben(*m_zeit, kEingegeben, *m_von, *m_bis, m_schutz))
        Auswerten();
}

void TJournalEinAusDlg::modusGeaendert()
{
    m_sort->setVisible(m_journal->isChecked());
    m_sortLabel->setVisible(m_journal->isChecked());
    Auswerten();
}

void TJournalEinAusDlg::hausClick()
{
    int onr = Haus;
    if (!TVarsMessages::pickHaus(onr) || onr == Haus)
        return;
    Haus = onr;
    zeitGewaehlt();
}

void TJournalEinAusDlg::weiterClick()
{
    const QString datum = QStringLiteral("dd.MM.yyyy");
    report::ReportTexts& t = report::Berichtstexte;
    const auto a = auswahl();
    t.BerichtZeitraum = m_zeit->currentIndex() == kGesamt
        ? QStringLiteral("Gesamter Zeitraum")
        : QStringLiteral("Datum von ") + a.von.toString(datum) + QStringLiteral(" bis ") + a.bis.toString(datum);
    t.BerichtHaus = (a.nachKonten ? QStringLiteral("Buchungsübersicht nach Konten ") : QStringLiteral("Journal ")) + m_hausText;
    t.BerichtErg1.clear();
    t.BerichtErg2.clear();
    const int s = seite();
    if (s == JournalEinAus::kEinnahmen)
        t.BerichtErg1 = QStringLiteral("Konto: ") + m_eVon->currentText() + QStringLiteral(" bis ") + m_eBis->currentText();
    else if (s == JournalEinAus::kAusgaben)
        t.BerichtErg1 = QStringLiteral("Konto: ") + m_aVon->currentText() + QStringLiteral(" bis ") + m_aBis->currentText();
    else {
        t.BerichtErg1 = QStringLiteral("Einnahme Konto: ") + m_eVon->currentText() + QStringLiteral(" bis ") + m_eBis->currentText();
        t.BerichtErg2 = QStringLiteral("Ausgabe Konto: ") + m_aVon->currentText() + QStringLiteral(" bis ") + m_aBis->currentText();
    }
    const QMap<QString, QString> werte =
        JournalEinAus::statusTexte(m_summen, s, Vars ? Vars->Geldsymbol : QStringLiteral("€"));
    auto zeilen = m_zeilen;
    const report::ReportBinder binder = [zeilen, werte](report::Report& r) {
        r.setDataSource(QStringLiteral("ListenIBQuery"), zeilen.get());
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            if (report::ReportElement* e = r.layout().element(it.key()))
                e->text = it.value();
    };
    const QString typ = JournalEinAus::layoutTyp(a.nachKonten, s);
    try {
        if (berichtDrucken) {
            berichtDrucken(typ, binder);
        } else if (!QRDPrWasDlg) {
            MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        } else {
            QRDPrWasDlg->SetBerichtTyp(typ, binder);
            QRDPrWasDlg->exec();
        }
    } catch (const std::exception& e) {
        // The dialog stays open for another try; the failure is shown, not swallowed.
        qCWarning(lcJournal) << e.what();
        MsgDlg(QStringLiteral("Das Journal konnte nicht gedruckt werden:\n") + QString::fromUtf8(e.what()), MsgKind::Error);
    }
}

}
