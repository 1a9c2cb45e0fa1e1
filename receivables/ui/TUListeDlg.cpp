#include "receivables/ui/TUListeDlg.h"
#include "core/CommandRegistry.h"
#include "core/FileWrite.h"
#include "core/FormGeometry.h"
#include "core/IniFile.h"
#include "core/ListEntry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Ueberweisungsformulare.h"
#include "receivables/Ueberweisungslauf.h"
#include "receivables/SEPAXML.h"
#include "receivables/Ueberweisungsliste.h"
#include "receivables/ui/SofortDrucken.h"
#include "receivables/ui/TUebAuswDlg.h"
#include "receivables/ui/TUebDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kDTA = QStringLiteral("DTA");
const QString kPfadUeb = QStringLiteral("PfadUeb");

// A run or print keeps the window from closing while it lasts.
struct Laeuft {
    bool& flag;
    explicit Laeuft(bool& f) : flag(f) { flag = true; }
    ~Laeuft() { flag = false; }
};

QString mitSchraegstrich(QString ordner)
{
    if (!ordner.isEmpty() && !ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner;
}

// The default folder of the payment files: the per-user folder + "Export".
QString standardOrdner()
{
    return UserDatenPfad + QStringLiteral("Export/");
}

}

TUListeDlg::TUListeDlg(Dataset& auftraege, QWidget* parent)
    : QDialog(parent)
    , m_ds(auftraege)
    , m_db(auftraege.database())
    , m_alteAuswahl(auftraege.selectSql())
{
    setObjectName(QStringLiteral("UListeDlg"));
    setWindowTitle(QStringLiteral("Überweisungsliste"));
    connect(&m_ds, &Dataset::fetchFinished, this, [this] {
        m_anzahl = m_ds.recordCount();
        statusZeigen();
    });
    m_auswahl = std::make_unique<TUebAuswDlg>(this);
    m_ueb = std::make_unique<TUebDlg>(m_ds, this);

    auto* bar = new QHBoxLayout;
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucke Überweisungen"));
    m_drucken->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("EditBtn"), QStringLiteral("&Bearbeiten"),
                                           QKeySequence(QStringLiteral("Ctrl+B")));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBtn"), QStringLiteral("&Löschen"),
                                         QKeySequence(QStringLiteral("Ctrl+L")));
    m_neu = Fensterteile::barButton(bar, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    m_liste = Fensterteile::barButton(bar, this, QStringLiteral("PrintListBtn"), QStringLiteral("Lis&te drucken"),
                                      QKeySequence(QStringLiteral("Ctrl+T")));
    m_ziel = Fensterteile::barButton(bar, this, QStringLiteral("ZielBtn"), QStringLiteral("Z&iel"), QKeySequence(QStringLiteral("Ctrl+I")));
    auto* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    auto* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);

    m_druckWas = new QMenu(this);
    m_druckWas->setObjectName(QStringLiteral("dxRibbonPopupMenuDruckWas"));
    QAction* markierte = m_druckWas->addAction(QStringLiteral("Markierte Überweisung"));
    markierte->setObjectName(QStringLiteral("Aktuellmarkierteberweisung1"));
    QAction* mehrere = m_druckWas->addAction(QStringLiteral("Mehrere Überweisungen"));
    mehrere->setObjectName(QStringLiteral("Mehrereberweisungen1"));

    m_bankTitel = new QLabel(QStringLiteral("Überweisungen für :"), this);
    m_bank = new QComboBox(this);
    m_bank->setObjectName(QStringLiteral("BankCBox"));
    m_bank->setMinimumContentsLength(40);
    m_bank->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_alle = new QCheckBox(QStringLiteral("Alle Banken"), this);
    m_alle->setObjectName(QStringLiteral("AlleCheckBox"));
    m_datum = new Datumsfeld(this);
    m_datum->setObjectName(QStringLiteral("DatumMaskEdit"));
    m_leeren = new QPushButton(QStringLiteral("&L"), this);
    m_leeren->setObjectName(QStringLiteral("ClearBtn"));
    m_leeren->setToolTip(QStringLiteral("Kein Datum drucken"));
    m_leeren->setAutoDefault(false);
    m_leeren->setFixedWidth(m_leeren->sizeHint().height() + 8);
    m_neuesFormular = new QRadioButton(QStringLiteral("Neues Formular"), this);
    m_neuesFormular->setObjectName(QStringLiteral("RadioButton1"));
    m_altesFormular = new QRadioButton(QStringLiteral("Altes Formular"), this);
    m_altesFormular->setObjectName(QStringLiteral("RadioButton2"));

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_bankTitel);
    kopf->addWidget(m_bank, 1);
    kopf->addWidget(m_alle);
    auto* optionen = new QHBoxLayout;
    optionen->addWidget(new QLabel(QStringLiteral("Datum:"), this));
    optionen->addWidget(m_datum);
    optionen->addWidget(m_leeren);
    optionen->addSpacing(24);
    optionen->addWidget(m_neuesFormular);
    optionen->addWidget(m_altesFormular);
    optionen->addStretch(1);

    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridUebListDlg"), m_ds);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(kopf);
    lay->addLayout(optionen);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_status);
    setMinimumSize(780, 565);
    setMaximumSize(kMaxFormWidth, kMaxFormHeight);
    resize(980, 600);

    berichtDrucken = [this](const QString& typ, const report::ReportBinder& binder) { berichtWaehlen(typ, binder, this); };
    sofortDrucken = [](const QString& typ, const report::ReportBinder& binder) { domv::sofortDrucken(typ, binder); };
    dateiWaehlen = [this](const QString& vorschlag) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("QIF-Datei speichern"), vorschlag,
                                            QStringLiteral("QIF-Datei (*.qif);;Alle Dateien (*.*)"));
    };
    auswahlZeigen = [](TUebAuswDlg& d) { return d.exec(); };

    auto g = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(m_drucken, &QPushButton::clicked, this, g([this] { PrintBtnClick(); }));
    connect(markierte, &QAction::triggered, this, g([this] { UeberweisungenErstellen(false); }));
    connect(mehrere, &QAction::triggered, this, g([this] { UeberweisungenErstellen(true); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, g([this] { BearbBtnClick(); }));
    connect(m_grid, &QTableView::doubleClicked, this, g([this] { BearbBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, g([this] { DelBtnClick(); }));
    connect(m_neu, &QPushButton::clicked, this, [this] { NeuBtnClick(); });
    connect(m_liste, &QPushButton::clicked, this, g([this] { PrintListBtnClick(); }));
    connect(m_ziel, &QPushButton::clicked, this, [this] { ZielBtnClick(); });
    connect(zurueck, &QPushButton::clicked, this, &TUListeDlg::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(83); });
    connect(m_leeren, &QPushButton::clicked, m_datum, &QLineEdit::clear);
    connect(m_bank, &QComboBox::currentIndexChanged, this, g([this] { BankCBoxChange(); }));
    connect(m_alle, &QCheckBox::clicked, this, g([this] { AlleCheckBoxClick(); }));
    // Enter moves on from the bank choice and the date.
    m_bank->installEventFilter(this);
    m_datum->installEventFilter(this);

    TVars::LoadFormSize(QStringLiteral("UListeDlg"), this);
    TVars::LoadGridOptions(m_grid);
    TVars::ApplyVistaLook(this);
}

TUListeDlg::~TUListeDlg()
{
    TVars::SaveGridOptions(m_grid);
    // The shared order dataset goes back to its own select, read whole.
    m_ds.close();
    m_ds.setFetchInPages(0);
    m_ds.clearParams();
    m_ds.setSelectSql(m_alteAuswahl);
}

void TUListeDlg::Execute()
{
    if (Modus == 3) {
        BankleitzahlenLaden();
        AuftraggeberListeLaden();
    } else {
        BankenLaden();
    }
    if (m_bank->count() == 0) {
        MsgDlg(Ueberweisungsliste::kMsgKeineBanken, MsgKind::Information);
        return;
    }
    exec();
}

void TUListeDlg::BankenLaden()
{
    const QSignalBlocker b(m_bank);
    m_bank->clear();
    m_bankNummern.clear();
    if (!DM_2 || !Vars)
        return;
    EntryList liste;
    int gewaehlt = Vars->AktBankNr > 0 ? Vars->AktBankNr : -1;
    const int index = DM_2->FillBankList(liste, Vars->AktONR, nullptr, gewaehlt, false, -1);
    for (const ListEntry& e : liste) {
        m_bank->addItem(e.Text);
        m_bankNummern << e.Key;
    }
    m_bank->setCurrentIndex(index >= 0 && index < m_bank->count() ? index : 0);
}

void TUListeDlg::BankleitzahlenLaden()
{
    const QSignalBlocker b(m_bank);
    m_bank->clear();
    for (const auto& e : Ueberweisungsliste::BankleitzahlenLaden(m_db))
        m_bank->addItem(e.text);
    m_bank->setCurrentIndex(m_bank->count() > 0 ? 0 : -1);
}

void TUListeDlg::AuftraggeberListeLaden()
{
    const QString text = m_bank->currentText();
    if (!text.contains(QStringLiteral("(BLZ ")))
        return;
    m_bankleitzahl = Ueberweisungsliste::bankleitzahlAusText(text);
    const Ueberweisungsliste::Zahlerkonten z = Ueberweisungsliste::AuftraggeberListeLaden(m_db, m_bankleitzahl);
    m_bankNrListe = z.nummern;
    m_zahlerTexte = z.texte;
    m_ueb->setBankListe(z.texte, z.nummern, m_bankleitzahl);
}

int TUListeDlg::gewaehlteBank() const
{
    const int i = m_bank->currentIndex();
    return i >= 0 && i < m_bankNummern.size() ? m_bankNummern[i] : 0;
}

QDate TUListeDlg::datum() const { return m_datum->leer() ? QDate() : m_datum->datum(); }

QString TUListeDlg::datumText() const { return m_datum->leer() ? QString() : m_datum->text(); }

void TUListeDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    const bool formulare = Modus == 0;
    m_leeren->setVisible(formulare);
    m_neuesFormular->setVisible(formulare);
    m_altesFormular->setVisible(formulare);
    m_datum->setDatum(QDate::currentDate());
    m_ueb->Modus = Modus;
    m_alle->setChecked(false);
    m_alle->setVisible(formulare);
    setWindowTitle(Ueberweisungsliste::titel(Modus, SEPAFormat, SEPAXML::nachricht(true, SEPAXML::version(m_db))));
    m_drucken->setText(Ueberweisungsliste::druckKnopf(Modus, SEPAFormat));
    m_ziel->setVisible(Modus == 1 || Modus == 3);
    const bool neu = IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("UEBFORM"), QStringLiteral("NEU"), true);
    (neu ? m_neuesFormular : m_altesFormular)->setChecked(true);
    m_gezeigt = true;
    ListeLaden();
    // Captions and controls of the mode take their place before the first paint.
    layout()->activate();
}

bool TUListeDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == m_bank || o == m_datum)
        && TVars::EnterToTab(static_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TUListeDlg::closeEvent(QCloseEvent* e)
{
    if (m_laeuft) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TUListeDlg::reject()
{
    if (m_laeuft)
        return;
    TVars::SaveFormPos(QStringLiteral("UListeDlg"), this);
    QDialog::reject();
}

void TUListeDlg::oeffnen(bool nurGewaehlte)
{
    Ueberweisungsliste::Filter f;
    f.modus = Modus;
    f.alleBanken = m_alle->isChecked();
    f.bankNr = gewaehlteBank();
    f.bankNummern = m_bankNrListe;
    f.nurGewaehlte = nurGewaehlte;
    if (nurGewaehlte)
        f.nurAuftraege = m_geschrieben;
    m_ds.close();
    m_ds.clearParams();
    m_ds.setSelectSql(Ueberweisungsliste::auswahlSql(f));
    const SqlParams p = Ueberweisungsliste::auswahlParameter(f);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        m_ds.setParam(it.key(), it.value());
    // The orders of a bank pile up over the years: the list shows a screen at
    // once and reads the rest on the event loop. The orders chosen for a run are
    // read whole, since the run works on them all.
    m_ds.setFetchInPages(nurGewaehlte ? 0 : kErsteZeilen);
    m_ds.open();
    m_ds.setDisplayFormat(QStringLiteral("BETRAG"), QStringLiteral(",0.00"));
    m_ds.setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd.mm.yyyy"));
    const bool sepa = Ueberweisungsliste::sepaSpalten(Modus, SEPAFormat);
    Fensterteile::Spalten spalten{{QStringLiteral("DATUM"), QStringLiteral("Datum")},
                                  {QStringLiteral("DRUCKEN"), QStringLiteral("Neu")},
                                  {QStringLiteral("EMPF"), QStringLiteral("Empfänger")},
                                  {QStringLiteral("BETRAG"), QStringLiteral("Betrag")},
                                  {QStringLiteral("VZWECK1"), QStringLiteral("Verwendungszweck")}};
    if (sepa)
        spalten += {{QStringLiteral("EMPFBIC"), QStringLiteral("BIC Empf.")}, {QStringLiteral("EMPFIBAN"), QStringLiteral("IBAN Empfänger")}};
    else
        spalten += {{QStringLiteral("EMPFKONTO"), QStringLiteral("Konto Empf.")}, {QStringLiteral("EMPFBLZ"), QStringLiteral("BLZ Empf.")}};
    Fensterteile::spaltenSetzen(m_grid, m_ds, spalten);
    // With widths that fit the window, the short columns take what their content
    // needs and leave the rest to names and purposes.
    QHeaderView* kopf = m_grid->horizontalHeader();
    if (kopf->sectionResizeMode(0) == QHeaderView::Stretch)
        for (const char* feld : {"DATUM", "DRUCKEN", "BETRAG", "EMPFBIC", "EMPFBLZ"}) {
            const int c = m_ds.fieldIndex(QLatin1String(feld));
            if (c >= 0)
                kopf->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
    m_anzahl = m_ds.recordCount();
    statusZeigen();
}

void TUListeDlg::ListeLaden()
{
    if (Modus != 3) {
        const int nr = gewaehlteBank();
        m_zahlerKonto = Ueberweisungsliste::zahler(m_db, nr).konto;
        if (Vars)
            Vars->AktBankNr = nr;
    }
    oeffnen(false);
}

void TUListeDlg::statusZeigen()
{
    m_status->setText(m_ds.isFetching() ? QStringLiteral("Anzahl Überweisungen: wird geladen...") : Ueberweisungsliste::anzahlText(m_anzahl));
}

void TUListeDlg::BankCBoxChange()
{
    if (!m_gezeigt)
        return;
    if (Modus == 3)
        AuftraggeberListeLaden();
    ListeLaden();
}

void TUListeDlg::AlleCheckBoxClick()
{
    const bool alle = m_alle->isChecked();
    m_bankTitel->setVisible(!alle);
    m_bank->setVisible(!alle);
    ListeLaden();
}

void TUListeDlg::NeuBtnClick() { MsgDlg(Ueberweisungsliste::kMsgNeu, MsgKind::Information); }

void TUListeDlg::BearbBtnClick()
{
    if (m_anzahl == 0 || m_ds.currentRow() < 0) {
        Fensterteile::listeLeer();
        return;
    }
    const int anr = m_ds.value(QStringLiteral("ANR")).toInt();
    m_ueb->GespeicherteANR = anr;
    if (!m_ueb->ExecuteEdit())
        return;
    oeffnen(false);
    m_ds.locate(QStringLiteral("ANR"), anr);
}

void TUListeDlg::DelBtnClick()
{
    if (m_anzahl == 0 || m_ds.currentRow() < 0) {
        Fensterteile::listeLeer();
        return;
    }
    const QString empf = m_ds.value(QStringLiteral("EMPF")).toString().trimmed();
    if (MsgDlg(Ueberweisungsliste::loeschenFrage(empf), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    UnitOfWork uow(m_db);
    m_ds.remove();
    uow.commit();
    m_anzahl = m_ds.recordCount();
    statusZeigen();
}

void TUListeDlg::PrintBtnClick()
{
    m_auswahl->Modus = Modus;
    if (Modus != 0) {
        UeberweisungenErstellen(true);
        return;
    }
    m_druckWas->popup(m_drucken->mapToGlobal(QPoint(0, m_drucken->height())));
}

void TUListeDlg::PrintListBtnClick()
{
    report::Berichtstexte.BerichtTitel = Ueberweisungsliste::listenTitel(datumText());
    report::Berichtstexte.BerichtHaus.clear();
    report::Berichtstexte.BerichtZeitraum.clear();
    m_ds.fetchAll();
    const auto rows = Ueberweisungsformulare::zeilen(m_ds);
    berichtDrucken(QStringLiteral("TUebListe"), [rows](report::Report& r) {
        r.setDataSource(Ueberweisungsformulare::kQuelle, rows.get());
    });
}

void TUListeDlg::ZielBtnClick()
{
    QString start = IniFile(TVars::DomvIniFileName()).readString(kDTA, kPfadUeb);
    if (start.isEmpty())
        start = QDir::rootPath();
    QString ordner;
    if (!TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), start, true, ordner))
        return;
    Zielordner = mitSchraegstrich(ordner);
    ZielordnerSpeichern();
}

void TUListeDlg::ZielordnerSpeichern()
{
    IniFile(TVars::DomvIniFileName()).writeString(kDTA, kPfadUeb, Zielordner);
}

void TUListeDlg::FormulareDrucken()
{
    if (MsgDlg(Ueberweisungsliste::formulareEinlegenText(), MsgKind::Information, MsgButton::OK | MsgButton::Cancel) != mrOk)
        return;
    const QString typ = m_neuesFormular->isChecked() ? Ueberweisungsformulare::kNeuesFormular : Ueberweisungsformulare::kAltesFormular;
    const auto raender = Ueberweisungsformulare::druckraender(IniFile(TVars::DomvIniFileName()));
    m_ds.fetchAll();
    sofortDrucken(typ, Ueberweisungsformulare::binder(Ueberweisungsformulare::zeilen(m_ds), datumText(), raender));
    m_erstellt = true;
}

bool TUListeDlg::dateiLauf(QList<int>& geschrieben)
{
    Zielordner = mitSchraegstrich(IniFile(TVars::DomvIniFileName()).readString(kDTA, kPfadUeb));
    if (Zielordner.isEmpty()) {
        Zielordner = standardOrdner();
        QDir().mkpath(Zielordner);
    }
    m_ds.fetchAll();
    const auto auftraege = Ueberweisungslauf::auftraege(m_ds);
    Ueberweisungslauf::Lauf lauf;
    if (SEPAFormat) {
        lauf = Ueberweisungslauf::SEPALauf(m_db, auftraege, Zielordner, datum());
    } else {
        const QString geld = Vars ? Vars->Geldsymbol : QString();
        lauf = Ueberweisungslauf::DTAUSLauf(m_db, auftraege, Zielordner, datum(), [this, geld](const auto& zettel) {
            sofortDrucken(Ueberweisungsformulare::kBegleitzettel, Ueberweisungsformulare::begleitzettelBinder(zettel, geld));
        });
    }
    if (lauf.ergebnis == Ueberweisungslauf::Ergebnis::DatumFehlt)
        m_datum->setFocus();
    geschrieben = lauf.geschrieben;
    return lauf.ergebnis == Ueberweisungslauf::Ergebnis::Erstellt;
}

void TUListeDlg::QIFExport()
{
    const ExportZiel& qif = voreinstellungen().Qif;
    QString ordner = qif.Ordner.isEmpty() ? standardOrdner() : mitSchraegstrich(qif.Ordner);
    if (ordner.isEmpty())
        ordner = QDir::rootPath();
    const QString vorschlag = QDir(ordner).filePath(Ueberweisungslauf::QIFDateiName(m_zahlerKonto, QDateTime::currentDateTime()));
    const QString datei = dateiWaehlen ? dateiWaehlen(vorschlag) : QString();
    if (datei.isEmpty())
        return;
    QDate d = datum();
    if (!d.isValid())
        d = QDate::currentDate();
    QString fehler;
    m_ds.fetchAll();
    if (!FileWrite::replaceFile(datei, Ueberweisungslauf::QIFDatei(Ueberweisungslauf::auftraege(m_ds), d), &fehler)) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    if (qif.Start && !qif.Programm.trimmed().isEmpty() && !QProcess::startDetached(qif.Programm.trimmed(), {}))
        MsgDlg(QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden.").arg(qif.Programm.trimmed()),
               MsgKind::Information);
}

void TUListeDlg::UeberweisungenErstellen(bool mehrere)
{
    if (m_anzahl == 0 && !m_alle->isChecked()) {
        MsgDlg(Ueberweisungsliste::kMsgListeLeer, MsgKind::Information);
        return;
    }
    Laeuft laeuft(m_laeuft);
    m_erstellt = false;
    if (!mehrere) {
        if (m_ds.currentRow() < 0)
            return;
        m_db.commitRetaining();
        const int anr = m_ds.value(QStringLiteral("ANR")).toInt();
        m_ds.close();
        m_ds.clearParams();
        m_ds.setSelectSql(QStringLiteral("select * from auftrag where ANR=:IANR"));
        m_ds.setParam(QStringLiteral("IANR"), anr);
        m_ds.open();
        FormulareDrucken();
        m_erstellt = false;
        ListeLaden();
        m_ds.locate(QStringLiteral("ANR"), anr);
        return;
    }

    m_auswahl->Modus = Modus;
    m_ds.fetchAll();
    m_auswahl->LoadGrids(m_ds);
    m_auswahl->erzeugenButton()->setIcon(m_drucken->icon());
    if (auswahlZeigen(*m_auswahl) != QDialog::Accepted) {
        ListeLaden();
        return;
    }
    m_db.commitRetaining();
    oeffnen(true);

    QList<int> geschrieben;
    if (Modus == 0) {
        FormulareDrucken();
        for (int r = 0; r < m_ds.recordCount(); ++r)
            geschrieben << m_ds.value(r, QStringLiteral("ANR")).toInt();
    } else if (Modus == 1 || Modus == 3) {
        m_erstellt = dateiLauf(geschrieben);
    } else {
        QIFExport();
    }

    if (m_erstellt && Modus != 0) {
        // The list shows what went into the file (orders set aside for missing
        // bank data are no longer chosen; the written ones the run marked itself).
        if (Modus == 1 || Modus == 3)
            m_geschrieben = geschrieben;
        oeffnen(true);
        if (MsgDlg(Ueberweisungsliste::kFrageListeDrucken, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
            PrintListBtnClick();
    }
    if (m_erstellt) {
        const bool loeschen =
            MsgDlg(Ueberweisungsliste::kFrageLoeschen, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes;
        UnitOfWork uow(m_db);
        Ueberweisungsliste::Abschliessen(m_db, geschrieben, loeschen);
        uow.commit();
    }
    m_erstellt = false;
    m_geschrieben.clear();
    ListeLaden();
}

}
