#include "settlements/ui/TSonUmlDlg.h"

#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

enum Spalte { Whg, Eigentuemer, Anteil, Betrag, Status, Spalten };
const QString kLastschrift = QStringLiteral("&Sollstellen/Lastschriften erzeugen");
const QString kUeberweisung = QStringLiteral("&Sollstellen/Überweisungen erzeugen");

// Enter in the combos and the date edit moves to the next control.
class EnterWeiter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (auto* w = qobject_cast<QWidget*>(o))
            w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        return true;
    }
};

QString iniAbschnitt(int onr)
{
    return QStringLiteral("SonUml%1").arg(onr);
}

}

TSonUmlDlg::TSonUmlDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_regeln(db, *Vars)
{
    setObjectName(QStringLiteral("SonUmlDlg"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_soll = Fensterteile::barButton(bar, this, QStringLiteral("SollBitBtn"), kLastschrift);
    QPushButton* liste = Fensterteile::barButton(bar, this, QStringLiteral("ListPrBitBtn"), QStringLiteral("&Liste drucken"));
    QPushButton* brief = Fensterteile::barButton(bar, this, QStringLiteral("BriefPrBitBtn"), QStringLiteral("&Rundschreiben an Eigentümer"));
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    v->addLayout(bar);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    auto* seite1 = new QWidget(m_seiten);
    seite1->setObjectName(QStringLiteral("cxTabSheetSonUml"));
    auto* s1 = new QVBoxLayout(seite1);
    auto* form = new QFormLayout;
    m_betrag = new TNumberEdit(seite1);
    m_betrag->setObjectName(QStringLiteral("BetragNEdit"));
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    form->addRow(QStringLiteral("Betrag:"), m_betrag);
    m_faellig = new Datumsfeld(seite1);
    m_faellig->setObjectName(QStringLiteral("DatumMEdit"));
    m_faellig->setDatum(QDate::currentDate());
    form->addRow(QStringLiteral("Fällig:"), m_faellig);
    auto* textZeile = new QHBoxLayout;
    textZeile->addWidget(new QLabel(QStringLiteral("Sonderuml."), seite1));
    m_text = Fensterteile::edit(seite1, QStringLiteral("TextEEdit"), 50);
    textZeile->addWidget(m_text, 1);
    form->addRow(QStringLiteral("Buchungstext:"), textZeile);
    m_schluessel = new QComboBox(seite1);
    m_schluessel->setObjectName(QStringLiteral("USchlCBox"));
    form->addRow(QStringLiteral("Umlage:"), m_schluessel);
    m_runden = new QComboBox(seite1);
    m_runden->setObjectName(QStringLiteral("RundenCBox"));
    m_runden->addItems({QStringLiteral("nicht runden"), QStringLiteral("  1 EUR"), QStringLiteral("  5 EUR"), QStringLiteral("10 EUR")});
    form->addRow(QStringLiteral("Runden:"), m_runden);
    s1->addLayout(form);
    m_gesamt = new QLabel(QStringLiteral("Gesamt:"), seite1);
    m_gesamt->setObjectName(QStringLiteral("GesamtLabel"));
    s1->addWidget(m_gesamt);
    m_grid = new QTableWidget(0, Spalten, seite1);
    m_grid->setObjectName(QStringLiteral("cxGridSonUml"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Whg."), QStringLiteral("Eigentümer"), QStringLiteral("Anteil"), QStringLiteral("Betrag"),
                                       QStringLiteral("Status")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(Eigentuemer, QHeaderView::Stretch);
    s1->addWidget(m_grid, 1);
    m_seiten->addTab(seite1, QStringLiteral("Sonderumlage"));

    auto* seite2 = new QWidget(m_seiten);
    seite2->setObjectName(QStringLiteral("cxTabSheetRundschreiben"));
    auto* s2 = new QVBoxLayout(seite2);
    const auto memo = [&](const QString& titel, const QString& name) {
        s2->addWidget(new QLabel(titel, seite2));
        auto* m = new QPlainTextEdit(seite2);
        m->setObjectName(name);
        s2->addWidget(m, 1);
        connect(m, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_laden)
                m_texteGeaendert = true;
        });
        return m;
    };
    m_einl = memo(QStringLiteral("Einleitender Text (z.B. Grund der Sonderumlage):"), QStringLiteral("cxMemoEinl"));
    m_abschl = memo(QStringLiteral("Abschließender Text (kein Lastschrifteinzug):"), QStringLiteral("cxMemoAbschl"));
    m_abschlLev = memo(QStringLiteral("Abschließender Text (Lastschrifteinzug):"), QStringLiteral("cxMemoAbschl_LEV"));
    m_seiten->addTab(seite2, QStringLiteral("Rundschreiben an Eigentümer"));
    v->addWidget(m_seiten, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    // A house of many units shows where the computation stands.
    m_regeln.fortschritt = [this](const QString& text) {
        m_status->showMessage(text);
        m_status->repaint();
    };
    v->addWidget(m_status);

    connect(m_soll, &QPushButton::clicked, this, &TSonUmlDlg::SollBitBtnClick);
    connect(liste, &QPushButton::clicked, this, [this] { PrintListOrLetters(1); });
    connect(brief, &QPushButton::clicked, this, [this] { PrintListOrLetters(2); });
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(32); });
    connect(m_schluessel, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_laden)
            CalcShares();
    });
    connect(m_runden, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_laden)
            CalcShares();
    });
    connect(m_betrag, &QLineEdit::editingFinished, this, [this] {
        if (!m_laden)
            CalcShares();
    });
    auto* enter = new EnterWeiter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_faellig, m_schluessel, m_runden})
        w->installEventFilter(enter);
    TVarsMessages::LoadGridOptions(m_grid);
    resize(800, 600);
    TVarsMessages::ApplySizeRules(this, QSize(800, 600));
    TVarsMessages::LoadFormPos(QStringLiteral("TSonUmlDlg"), this);
}

TSonUmlDlg::~TSonUmlDlg()
{
    TVarsMessages::SaveGridOptions(m_grid);
    TVarsMessages::SaveFormPos(QStringLiteral("TSonUmlDlg"), this);
}

void TSonUmlDlg::vorbereiten()
{
    m_onr = Vars ? Vars->AktONR : 0;
    setWindowTitle(QStringLiteral("Haus ") + (Vars ? Vars->AktHausText : QString()));
    m_laden = true;
    Fensterteile::ausfuehren(this, [this] {
        const Sonderumlage::Texte t = m_regeln.texteLesen();
        m_einl->setPlainText(t.einl);
        m_abschl->setPlainText(t.abschl);
        m_abschlLev->setPlainText(t.abschlLev);
        m_schluessel->clear();
        for (const Sonderumlage::Schluessel& s : m_regeln.schluessel(m_onr))
            m_schluessel->addItem(s.text(), s.einheit);
    });
    const IniFile ini(TVars::DomvIniFileName());
    const int wahl = ini.readInteger(iniAbschnitt(m_onr), QStringLiteral("Umlage"), 1);
    m_schluessel->setCurrentIndex(wahl >= 0 && wahl < m_schluessel->count() ? wahl : (m_schluessel->count() > 0 ? 0 : -1));
    m_texteGeaendert = false;
    m_laden = false;
    LoadOwners();
    CalcShares();
    m_betrag->setFocus();
}

void TSonUmlDlg::LoadOwners()
{
    m_zeilen.clear();
    try {
        m_zeilen = m_regeln.eigentuemer(m_onr);
    } catch (const std::exception&) {
        MsgDlg(QStringLiteral("Fehler beim Berechnen der Anteile."), MsgKind::Information);
    }
    m_status->showMessage(QString::number(m_zeilen.size()) + QStringLiteral(" Eigentümer"));
    zeigen();
}

int TSonUmlDlg::schluessel() const
{
    return m_schluessel->currentText().left(2).trimmed().toInt();
}

double TSonUmlDlg::rundung() const
{
    static const double schritte[] = {0, 1, 5, 10};
    const int i = m_runden->currentIndex();
    return i >= 0 && i < 4 ? schritte[i] : 0;
}

bool TSonUmlDlg::CalcShares()
{
    m_betrag->ParseText();
    const double betrag = m_betrag->Value();
    if (betrag < 0) {
        if (MsgDlg(QStringLiteral("Sie haben einen Betrag kleiner Null eingegeben. Sind Sie sicher, dass Sie eine negative Sonderumlage "
                                  "(Rückerstattung) durchführen möchten?"),
                   MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            != mrYes) {
            m_betrag->setFocus();
            return false;
        }
        m_soll->setText(kUeberweisung);
    } else {
        m_soll->setText(kLastschrift);
    }
    const int key = schluessel();
    if (key < 50 || key > 99) {
        // No owner-side key in the house: nothing to divide by.
        for (Sonderumlage::Zeile& z : m_zeilen)
            z.betrag = 0;
        m_gesamt->setText(QStringLiteral("Gesamt:"));
        zeigen();
        return true;
    }
    m_einheit = m_schluessel->currentData().toString();
    m_status->showMessage(QStringLiteral("Berechne..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    double gesamt = 0;
    Fensterteile::ausfuehren(this, [&] { gesamt = m_regeln.berechnen(m_onr, key, betrag, rundung(), m_zeilen); });
    QApplication::restoreOverrideCursor();
    m_status->showMessage(QString::number(m_zeilen.size()) + QStringLiteral(" Eigentümer"));
    m_gesamt->setText(QStringLiteral("Gesamt: ") + formatFloat(QStringLiteral("#,##0.0000"), gesamt) + QStringLiteral(" (") + m_einheit
                      + QStringLiteral(")"));
    zeigen();
    return true;
}

void TSonUmlDlg::zeigen()
{
    m_grid->setHorizontalHeaderItem(Anteil, new QTableWidgetItem((QStringLiteral("Anteil ") + m_einheit).left(12)));
    m_grid->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const Sonderumlage::Zeile& z = m_zeilen[r];
        const auto zelle = [&](int spalte, const QString& text, bool zahl) {
            auto* item = new QTableWidgetItem(text);
            if (zahl)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, spalte, item);
        };
        zelle(Whg, QString::number(z.enr), true);
        zelle(Eigentuemer, z.name, false);
        zelle(Anteil, formatFloat(QStringLiteral("#,##0.0000"), z.teilAnt), true);
        zelle(Betrag, formatFloat(QStringLiteral("#,##0.00"), z.betrag), true);
        zelle(Status, Sonderumlage::statusText(z.status, z.betrag), false);
    }
    if (!m_zeilen.isEmpty())
        m_grid->setCurrentCell(0, 0);
}

void TSonUmlDlg::SollBitBtnClick()
{
    if (m_zeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const QDate faellig = m_faellig->datum();
    m_betrag->ParseText();
    const double betrag = m_betrag->Value();
    const QString text = m_text->text().trimmed();
    // Posted in this opening, or the same levy found among the house's debit positions.
    bool gebucht = m_zeilen.first().status < 60;
    if (!gebucht && faellig.isValid())
        Fensterteile::ausfuehren(this, [&] { gebucht = m_regeln.bereitsSollgestellt(m_onr, faellig, text); });
    if (gebucht
        && MsgDlg(QStringLiteral("Die Sonderumlage wurden bereits in die Sollstellung übernommen. Wollen Sie die Sonderumlage wirklich erneut "
                                 "in die Sollstellung übernehmen?"),
                  MsgKind::Warning, MsgButton::Yes | MsgButton::No)
            != mrYes)
        return;
    if (!faellig.isValid()) {
        MsgDlg(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), MsgKind::Information);
        m_faellig->setFocus();
        return;
    }
    if (betrag == 0) {
        MsgDlg(QStringLiteral("Bitte zuerst einen Betrag eingeben."), MsgKind::Information);
        m_betrag->setFocus();
        return;
    }
    bool ok = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Fensterteile::ausfuehren(this, [&] {
        m_regeln.sollstellen(m_onr, faellig, text, betrag, m_zeilen);
        ok = true;
    });
    QApplication::restoreOverrideCursor();
    zeigen();
    if (!ok) {
        MsgDlg(QStringLiteral("Die Sonderumlage wurde nicht sollgestellt; es wurde nichts gebucht."), MsgKind::Information);
        return;
    }
    if (betrag > 0)
        MsgDlg(QStringLiteral("Sonderumlage sollgestellt. Für die Teilnehmer am Lastschrift-Einzugsverfahren können Sie jetzt im Register "
                              "\"Buchhaltung - Lastschriften\" Lastschriften erstellen. Mit \"Buchhaltung - Sollstellungen buchen\" werden die "
                              "Sonderumlagen nach Zahlungseingang verbucht."),
               MsgKind::Information);
    else
        MsgDlg(QStringLiteral("Sonderumlage und Überweisungen erstellt. Im Register \"Buchhaltung - Überweisungen\" können Sie die Überweisungen "
                              "erstellen. Mit \"Buchhaltung - Sollstellungen buchen\" können die Gutschriften nach Überweisung verbucht werden."),
               MsgKind::Information);
}

void TSonUmlDlg::PrintListOrLetters(int modus)
{
    m_betrag->ParseText();
    if (m_betrag->Value() == 0) {
        MsgDlg(QStringLiteral("Bitte zuerst einen Betrag eingeben."), MsgKind::Information);
        m_seiten->setCurrentIndex(0);
        m_betrag->setFocus();
        return;
    }
    const QString text = m_text->text().trimmed();
    const QString betragZeile = QStringLiteral("Betrag: ") + formatFloat(QStringLiteral("0.##"), m_betrag->Value()) + u' ' + (Vars ? Vars->Geldsymbol : QString())
        + QStringLiteral(" Umlage nach: ") + m_schluessel->currentText() + QStringLiteral("  ") + m_gesamt->text();
    report::ReportTexts& t = report::Berichtstexte;
    if (modus == 1) {
        t.BerichtErg1 = QStringLiteral("Sonderumlage vom ") + m_faellig->text().trimmed();
        t.BerichtErg2 = QStringLiteral("Verwendungszweck: Sonderuml. ") + text;
        t.BerichtErg3 = betragZeile;
    } else {
        t.BerichtErg1 = QStringLiteral("Buchungstext: Sonderuml. ") + text;
        t.BerichtErg2 = betragZeile;
        t.BerichtErg3 = m_einheit;
    }
    t.BerichtHaus = Vars ? Vars->AktHausText : QString();
    const auto zeilen = Sonderumlage::berichtsZeilen(m_zeilen, m_betrag->Value(), m_faellig->datum(),
                                                     {m_einl->toPlainText(), m_abschl->toPlainText(), m_abschlLev->toPlainText()});
    const QString typ = modus == 1 ? QStringLiteral("TSonUmlDlg") : QStringLiteral("TSonUmlBrDlg");
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("SonUmlIBdataSet"), zeilen.get()); };
    if (berichtAusgabe) {
        berichtAusgabe(typ, binder);
        return;
    }
    if (!QRDPrWasDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Drucken")), MsgKind::Information);
        return;
    }
    QRDPrWasDlg->SetBerichtTyp(typ, binder);
    QRDPrWasDlg->exec();
}

void TSonUmlDlg::SaveTexts()
{
    if (!m_texteGeaendert)
        return;
    if (MsgDlg(QStringLiteral("Änderungen der Texte speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
        Fensterteile::ausfuehren(this, [this] {
            m_regeln.texteSpeichern({m_einl->toPlainText(), m_abschl->toPlainText(), m_abschlLev->toPlainText()});
        });
    m_texteGeaendert = false;
}

void TSonUmlDlg::done(int r)
{
    SaveTexts();
    if (m_onr > 0) {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(iniAbschnitt(m_onr), QStringLiteral("Umlage"), m_schluessel->currentIndex());
    }
    QDialog::done(r);
}

}
