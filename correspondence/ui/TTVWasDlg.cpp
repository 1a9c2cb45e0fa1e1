/*
 * Lets the user choose a folder and a document, runs the recipients step when a serial letter is
 * wanted, and starts an external program with the document. StartTextverarbeitung drives the
 * sequence, and the dialog itself just collects the choice that dokument, dokumentPfad and
 * seriendruck read back afterwards. Folder changes go through ordnerSetzen, which refills the
 * folder box and, once the dialog is live, the document list. The flag m_reaktionen is shared by
 * the signal handlers and the loading code: it stays false until the first show has finished and
 * is switched off while the list is rebuilt.
 */
#include "correspondence/ui/TTVWasDlg.h"
#include "correspondence/Briefstart.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportOutput.h"
#include "core/ui/DialogBar.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
// Serves both as the object name and as the key under which size and position are loaded and
// saved, so changing it loses the link to stored values.
const QString kFenster = QStringLiteral("TTVWasDlg");
constexpr int kHilfe = 34;
}

TTVWasDlg::TTVWasDlg(TMain_DM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(kFenster);
    setWindowTitle(QStringLiteral("Textverarbeitung starten"));
    // A replacement that returns a result without showing the dialog also bypasses showEvent. The
    // folder is then empty and m_reaktionen false, so it has to call ordnerSetzen and
    // LoadDocumentList itself, since ordnerSetzen alone does not load the list in that state.
    zeigen = [](QDialog& d) { return d.exec(); };
    aufbauen();
    TVarsMessages::ApplyVistaLook(this);
    TVarsMessages::ApplySizeRules(this, QSize(800, 600));
}

TTVWasDlg::~TTVWasDlg() = default;

void TTVWasDlg::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    m_chooser = new QComboBox(this);
    m_chooser->setObjectName(QStringLiteral("cxShellComboBox1"));
    // Must come before the connect to lineEdit() below, because a combo box that is not editable
    // has no line edit and returns null.
    m_chooser->setEditable(true);
    // A typed path is not added as an entry; the entries come from chooserFuellen alone.
    m_chooser->setInsertPolicy(QComboBox::NoInsert);
    m_chooser->setMinimumWidth(420);
    m_durchsuchen = new QToolButton(this);
    m_durchsuchen->setObjectName(QStringLiteral("OrdnerDurchsuchen"));
    m_durchsuchen->setText(QStringLiteral("..."));
    m_durchsuchen->setToolTip(QStringLiteral("Ordner wählen"));
    m_chooserLabel = new QLabel(QStringLiteral("<- Ordner wechseln"), this);
    oben->addWidget(m_chooser, 1);
    oben->addWidget(m_durchsuchen);
    oben->addWidget(m_chooserLabel);
    haupt->addLayout(oben);

    m_dokLabel = new QLabel(this);
    m_dokLabel->setObjectName(QStringLiteral("cxLabelDoc"));
    QFont f = m_dokLabel->font();
    f.setBold(true);
    m_dokLabel->setFont(f);
    haupt->addWidget(m_dokLabel);

    // The double ampersand shows one literal "&", while the single one marks the shortcut key.
    // Both radio buttons share this dialog as parent, which makes them mutually exclusive without
    // a button group.
    m_seriendruck = new QRadioButton(QStringLiteral("&Seriendruckdatei erstellen && Textverarbeitung starten"), this);
    m_seriendruck->setObjectName(QStringLiteral("RadioButtonSeriendruck"));
    m_seriendruck->setChecked(true);
    m_keinSeriendruck = new QRadioButton(QStringLiteral("&Kein Seriendruck, nur Textverarbeitung starten"), this);
    m_keinSeriendruck->setObjectName(QStringLiteral("RadioButtonKeinSeriendruck"));
    haupt->addWidget(m_seriendruck);
    haupt->addWidget(m_keinSeriendruck);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("cxGridDokumentvorlage"));
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Dokument"), QStringLiteral("Änderungsdatum")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Child of the viewport and in no layout, so it lies over the empty rows and its width has to
    // be kept up by eventFilter.
    m_leer = new QLabel(QStringLiteral("<Keine Dokumente in diesem Ordner vorhanden>"), m_grid->viewport());
    m_leer->setObjectName(QStringLiteral("LeerText"));
    m_leer->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Fixes the format so that the angle brackets are shown literally instead of being left to
    // Qt's rich text detection.
    m_leer->setTextFormat(Qt::PlainText);
    m_leer->setGeometry(0, 8, 600, 24);
    m_grid->viewport()->installEventFilter(this);
    haupt->addWidget(m_grid, 1);

    auto* leiste = new QHBoxLayout;
    leiste->addStretch();
    m_weiter = addBarButton(leiste, this, QStringLiteral("OKBtn"), QStringLiteral("&Weiter"));
    m_abbruch = addBarButton(leiste, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    m_hilfe = addBarButton(leiste, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"));
    m_weiter->setDefault(true);
    haupt->addLayout(leiste);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("StatusDokumente"));
    status->addWidget(m_anzahl, 1);
    haupt->addWidget(status);

    // Accept and reject both end in done(), so the folder and position are stored after a cancel
    // too.
    connect(m_weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    connect(m_durchsuchen, &QToolButton::clicked, this, [this] { ordnerWaehlen(); });
    connect(m_chooser, &QComboBox::activated, this, [this](int i) {
        if (m_reaktionen)
            ordnerSetzen(m_chooser->itemText(i));
    });
    connect(m_chooser->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_reaktionen)
            ordnerSetzen(m_chooser->currentText());
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
        if (m_reaktionen)
            labelSetzen();
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_grid->rowCount() > 0)
            accept();
    });
}

void TTVWasDlg::ordnerWaehlen()
{
    const QString neu = QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner wählen"), m_ordner);
    if (!neu.isEmpty())
        ordnerSetzen(neu);
}

// Walks upwards by cutting the last path part each round. "C:/Briefe/Neu/" gives "C:/Briefe/Neu/",
// "C:/Briefe/" and "C:/"; then "C:" holds no slash and the loop ends. "/home/" gives "/home/" and
// "/", where cutting yields "/" again and the comparison with p stops what would be an endless
// loop. An empty folder leaves the box without entries.
void TTVWasDlg::chooserFuellen()
{
    // The folder and the folders above it, as a shell's folder box offers them.
    QStringList kette;
    QString p = QDir::fromNativeSeparators(m_ordner);
    while (!p.isEmpty()) {
        kette << p;
        QString oben = p;
        while (oben.size() > 1 && oben.endsWith(u'/'))
            oben.chop(1);
        const qsizetype schnitt = oben.lastIndexOf(u'/');
        if (schnitt < 0)
            break;
        oben = oben.left(schnitt + 1);
        if (oben == p)
            break;
        p = oben;
    }
    const QSignalBlocker b(m_chooser);
    m_chooser->clear();
    m_chooser->addItems(kette);
    m_chooser->setCurrentIndex(kette.isEmpty() ? -1 : 0);
    // Selecting entry 0 puts the forward-slash form into the edit field; this sets it back to
    // m_ordner as stored.
    m_chooser->setEditText(m_ordner);
}

// Keeps m_ordner either empty or ending in a separator: "D:/Post" becomes "D:/Post/". An empty
// text stays empty, as a lone slash would mean the root directory.
void TTVWasDlg::ordnerSetzen(const QString& ordner)
{
    m_ordner = ordner.trimmed();
    if (!m_ordner.isEmpty() && !m_ordner.endsWith(u'/') && !m_ordner.endsWith(u'\\'))
        m_ordner += u'/';
    chooserFuellen();
    if (m_reaktionen)
        LoadDocumentList();
}

void TTVWasDlg::LoadDocumentList()
{
    // Clearing the grid and setting the current cell emit currentCellChanged, which would update
    // the label in mid-rebuild. The previous value is put back rather than true, because the first
    // call comes from showEvent, where the reactions are still off.
    const bool reaktionen = m_reaktionen;
    m_reaktionen = false;
    m_grid->setRowCount(0);
    const QList<Briefstart::Dokument> liste = Briefstart::dokumente(m_ordner);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    m_grid->setRowCount(int(liste.size()));
    for (int i = 0; i < liste.size(); ++i) {
        auto* bild = new QTableWidgetItem(icon, QString());
        m_grid->setItem(i, 0, bild);
        m_grid->setItem(i, 1, new QTableWidgetItem(liste[i].name));
        auto* datum = new QTableWidgetItem(liste[i].geaendert.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        // Keeps the real date value beside the formatted text.
        datum->setData(Qt::UserRole, liste[i].geaendert);
        m_grid->setItem(i, 2, datum);
    }
    m_grid->setFocus();
    m_anzahl->setText(QStringLiteral("Dokumente: ") + QString::number(liste.size()));
    m_leer->setVisible(liste.isEmpty());
    if (!liste.isEmpty())
        m_grid->setCurrentCell(0, 1);
    m_reaktionen = reaktionen;
    // Called directly because the handler was muted above; with an empty list it shows "<kein
    // Dokument>".
    labelSetzen();
}

QString TTVWasDlg::dokument() const
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_grid->rowCount() || !m_grid->item(r, 1))
        return {};
    return m_grid->item(r, 1)->text();
}

QString TTVWasDlg::dokumentPfad() const
{
    const QString name = dokument();
    // Without the check for an empty name, filePath would return the folder itself as if it were a
    // document.
    return name.isEmpty() ? QString() : QDir(m_ordner).filePath(name);
}

bool TTVWasDlg::seriendruck() const
{
    return m_seriendruck->isChecked();
}

void TTVWasDlg::labelSetzen()
{
    const QString name = dokument();
    m_dokLabel->setText(QStringLiteral("Dokument öffnen: ") + (name.isEmpty() ? QStringLiteral("<kein Dokument>") : name));
}

void TTVWasDlg::showEvent(QShowEvent* e)
{
    // True on the first show only, so showing the dialog again keeps the folder and selection.
    // With the flag still false, ordnerSetzen just sets the folder and fills the box, and the
    // explicit LoadDocumentList reads the directory once.
    if (!m_reaktionen) {
        TVarsMessages::LoadFormSize(kFenster, this);
        TVarsMessages::LoadFormPos(kFenster, this);
        const IniFile ini(TVarsRoutines::DomvIniFileName());
        ordnerSetzen(Briefstart::startOrdner(ini.readString(QStringLiteral("START"), QStringLiteral("EXTTVPFAD")), UserDatenPfad));
        LoadDocumentList();
        m_reaktionen = true;
    }
    QDialog::showEvent(e);
}

void TTVWasDlg::done(int r)
{
    IniFile ini(TVarsRoutines::DomvIniFileName());
    ini.writeString(QStringLiteral("START"), QStringLiteral("EXTTVPFAD"), m_ordner);
    TVarsMessages::SaveFormPos(kFenster, this);
    QDialog::done(r);
}

bool TTVWasDlg::eventFilter(QObject* o, QEvent* e)
{
    // The empty text spans the grid's width.
    if (o == m_grid->viewport() && e->type() == QEvent::Resize)
        m_leer->resize(m_grid->viewport()->width(), m_leer->height());
    return QDialog::eventFilter(o, e);
}

// The same instance is kept for the dialog's lifetime: the context set in StartTextverarbeitung
// and the choices made in empfaengerSchritt are read again later by WriteNachweise.
TAnWenDlg& TTVWasDlg::empfaengerDialog()
{
    if (!m_anWen)
        m_anWen = new TAnWenDlg(m_dm, this);
    return *m_anWen;
}

bool TTVWasDlg::empfaengerSchritt()
{
    return empfaengerDialog().AusfuehrenSerienbrief();
}

void TTVWasDlg::WriteNachweise()
{
    TAnWenDlg& a = empfaengerDialog();
    if (!a.nachweisGewaehlt() || a.NachweisWerte.isEmpty())
        return;
    Database& db = m_dm.mainDatabase;
    const QList<report::EvidenceRecord> records =
        Briefstart::nachweise(a.kontext().empfaengerArt, a.ausgewaehlt(), a.form(), a.NachweisWerte);
    // One unit of work spans the records of all recipients, and the commit comes after the last
    // one was filed.
    UnitOfWork uow(db);
    for (const report::EvidenceRecord& r : records)
        report::fileEvidence(db, r);
    uow.commit();
}

// A failed start shows the message and returns before the evidence and the recently used list are
// touched. With no document selected, path and name are both empty; the program is still started,
// but nothing enters that list.
void TTVWasDlg::starten(const QString& programm, const QString& pfad, const QString& name, bool mitNachweis)
{
    QString fehler;
    if (!Briefstart::programmStarten(programm, pfad, fehler)) {
        MsgDlg(Briefstart::startFehlerText(fehler), MsgKind::Information);
        return;
    }
    if (mitNachweis)
        WriteNachweise();
    if (!name.isEmpty())
        Briefstart::zuletztVerwenden(pfad, name);
}

void TTVWasDlg::StartTextverarbeitung(const QString& programm, const Briefkontext& kontext, const QString& dokument)
{
    TAnWenDlg& a = empfaengerDialog();
    // Set before either branch, since the recipients step works on this dialog and WriteNachweise
    // takes the recipient type from its context.
    a.kontext() = kontext;
    if (!dokument.isEmpty()) {
        if (!empfaengerSchritt())
            return;
        QString fehler;
        // Calls programmStarten directly instead of starten, so a preset document does not enter
        // the recently used list either.
        if (!Briefstart::programmStarten(programm, dokument, fehler))
            MsgDlg(Briefstart::startFehlerText(fehler), MsgKind::Information);
        return;
    }
    if (zeigen(*this) != QDialog::Accepted)
        return;
    // Read once, so that the recipients step and the evidence follow the same choice: without that
    // step there are no recipients to record.
    const bool seriendruckWahl = seriendruck();
    if (seriendruckWahl && !empfaengerSchritt())
        return;
    // The parameter dokument hides the method of the same name, hence this->.
    starten(programm, dokumentPfad(), this->dokument(), seriendruckWahl);
}

// The result says whether the dialog could be made, not whether a letter came about: cancelling or
// a failed program start also returns true. A missing "Dokument" field yields an empty string,
// which leads to the document choice.
bool ttvWasDlgOeffnen(QWidget* haupt, QVariantMap& felder)
{
    if (!Main_DM)
        return false;
    TTVWasDlg dlg(*Main_DM, haupt);
    const Briefkontext k = Briefkontext::ausFeldern(felder);
    dlg.StartTextverarbeitung(k.programm, k, felder.value(QStringLiteral("Dokument")).toString());
    return true;
}

}
