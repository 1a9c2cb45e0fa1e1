#include "crm/ui/TcrmVorgangEditForm.h"
#include "crm/ui/TFrameTermine.h"
#include "crm/ui/CrmListenAktionen.h"
#include "crm/ui/CrmListenMenu.h"

#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVarsRoutines.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Dataset.h"
#include "core/report/ReportData.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/TcrmAnrufEditForm.h"
#include "crm/ui/TcrmAufgabeEditForm.h"
#include "crm/ui/TcrmDateienHinzufuegenForm.h"
#include "crm/ui/TcrmEMailDatenDlg.h"
#include "crm/ui/TEMailShowForm.h"
#include <QTemporaryDir>
#include "crm/CrmListenBefehle.h"
#include "crm/CrmVorlagen.h"
#include "crm/CrmVorgangMails.h"
#include "crm/MailSeite.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QDesktopServices>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemWatcher>
#include <QUrl>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

int TcrmVorgangEditForm::OffeneVorgangID = -1;
bool TcrmVorgangEditForm::OffeneVorlage = false;
bool TcrmVorgangEditForm::VorlageModus = false;

namespace {
TcrmVorgangEditForm* g_offenerVorgangEditor = nullptr;
}

namespace {

// Done activities grey, open ones of high priority with a bold subject, open
// due dates in the colour of their traffic light.
class AktivitaetenZeichnen : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        const auto* ds = dynamic_cast<const Dataset*>(i.model());
        if (!ds)
            return;
        const QString feld = ds->fieldNames().value(i.column());
        const int status = ds->value(i.row(), QStringLiteral("STATUS")).toInt();
        if (status == CrmVars::kErledigt) {
            if (feld == QLatin1String("BETREFF") || feld == QLatin1String("DATUM") || feld == QLatin1String("STATUS")
                || feld == QLatin1String("MITARBEITER"))
                o->palette.setColor(QPalette::Text, CrmVars::FarbeAusBgr(8224125));
            return;
        }
        if (feld == QLatin1String("BETREFF") && ds->value(i.row(), QStringLiteral("PRIORITAET")).toInt() == 1)
            o->font.setBold(true);
        if (feld == QLatin1String("DATUM"))
            if (const QVariant farbe = ampelFarbeDesTages(ds->value(i.row(), QStringLiteral("DATUM"))); farbe.isValid())
                o->palette.setColor(QPalette::Text, farbe.value<QColor>());
    }
};

}

TcrmVorgangEditForm* TcrmVorgangEditForm::offen()
{
    return g_offenerVorgangEditor;
}

TcrmVorgangEditForm::TcrmVorgangEditForm(Tcrm_DM& dm, QWidget* parent)
    : CrmEintragEditor(dm, dm.VorgangIBDataSet, CrmVars::Vorgang, QStringLiteral("Vorgang"), parent)
{
    setObjectName(QStringLiteral("TcrmVorgangEditForm"));
    resize(873, 700);
    mindestGroesse(873, 700);
    TVarsMessages::LoadFormPos(objectName(), this);
    m_nummer = new QLabel(this);
    m_nummer->setObjectName(QStringLiteral("cxLabelID"));

    m_kopf->addWidget(new QLabel(QStringLiteral("Vorgang:"), this), 0, 0);
    m_kopf->addWidget(m_betreff, 0, 1, 1, 4);
    m_kopf->addWidget(m_nummer, 0, 5);
    zeitfelderBauen({QStringLiteral("STARTDATUM"), QStringLiteral("ENDDATUM"), QStringLiteral("cxDateEditVon"), QStringLiteral("cxTimeEditVon"),
                     QStringLiteral("cxDateEditBis"), QStringLiteral("cxTimeEditBis")});
    notizUndMitarbeiterBauen();
    zuordnungBauen({QStringLiteral("Ein Objekt zuordnen"), false,
                    {QStringLiteral("ONR"), QStringLiteral("ENR"), QStringLiteral("BKNR"), QStringLiteral("EKNR")}, false});
    m_zuordnungCaption->setText(QStringLiteral("Betrifft Objekt:"));

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl"));
    auto* akt = new QWidget(m_seiten);
    auto* al = new QVBoxLayout(akt);
    m_neu = new QToolButton(akt);
    m_neu->setObjectName(QStringLiteral("dxBarButtonAktivitaetenNeu"));
    m_neu->setText(QStringLiteral("Neu"));
    m_neu->setPopupMode(QToolButton::InstantPopup);
    auto* neuMenu = new QMenu(m_neu);
    neuMenu->addAction(QStringLiteral("Aufgabe"), this, [this] { neueAktivitaet(CrmVars::Aufgabe); });
    neuMenu->addAction(QStringLiteral("Termin"), this, [this] { neueAktivitaet(CrmVars::Termin); });
    neuMenu->addAction(QStringLiteral("Anruf"), this, [this] { neueAktivitaet(CrmVars::Anruf); });
    m_neu->setMenu(neuMenu);
    m_aktivitaeten = new QTableView(akt);
    m_aktivitaeten->setObjectName(QStringLiteral("cxGridDetail"));
    m_aktivitaeten->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_aktivitaeten->verticalHeader()->hide();
    Dataset& liste = dm.IBQueryListeDetailInVorgangEdit;
    liste.setCaption(QStringLiteral("BETREFF"), QStringLiteral("Betreff"));
    liste.setCaption(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    liste.setCaption(QStringLiteral("STATUS"), QStringLiteral("Status"));
    liste.setCaption(QStringLiteral("MITARBEITER"), QStringLiteral("Mitarbeiter"));
    liste.setTextHandler(QStringLiteral("DATUM"), [](Dataset&, int, const QVariant& v) { return CrmVars::CRMDateText(v.toDateTime()); });
    liste.setTextHandler(QStringLiteral("STATUS"), [](Dataset& ds, int row, const QVariant& v) {
        return CrmVars::CRMStatusText(v.toInt(), ds.value(row, QStringLiteral("TYP")).toInt());
    });
    m_aktivitaeten->setItemDelegate(new AktivitaetenZeichnen(m_aktivitaeten));
    m_aktivitaeten->horizontalHeader()->setStretchLastSection(true);
    auto* bearbeiten = new QPushButton(QStringLiteral("&Bearbeiten"), akt);
    bearbeiten->setObjectName(QStringLiteral("cxButtonAktivitaetEdit"));
    auto* entfernen = new QPushButton(QStringLiteral("&Löschen"), akt);
    entfernen->setObjectName(QStringLiteral("cxButtonAktivitaetDel"));
    // Opening and deleting activities are the CRM's shared list commands.
    const auto oeffnen = [this] {
        CrmListenAktionen::OpenCRMEntry(crmListe(), false, this);
        if (!m_ds.isEditing())
            m_ds.edit();
    };
    connect(bearbeiten, &QPushButton::clicked, this, oeffnen);
    connect(m_aktivitaeten, &QTableView::doubleClicked, this, oeffnen);
    connect(entfernen, &QPushButton::clicked, this, [this] {
        CrmListenAktionen::ListeEintragLoeschen(crmListe());
        if (!m_ds.isEditing())
            m_ds.edit();
    });
    CrmListenMenu::anhaengen(m_aktivitaeten);
    auto* aktKnoepfe = new QHBoxLayout;
    aktKnoepfe->addWidget(m_neu);
    aktKnoepfe->addWidget(bearbeiten);
    aktKnoepfe->addWidget(entfernen);
    aktKnoepfe->addStretch();
    al->addLayout(aktKnoepfe);
    al->addWidget(m_aktivitaeten);
    m_seiten->addTab(akt, QStringLiteral("Aktivitäten"));
    firmenBauen();
    m_firmaNeu->setToolTip(QStringLiteral("Diesem Vorgang eine neue Firma hinzufügen"));
    m_firmaEntfernen->setToolTip(QStringLiteral("Zuordnung der Firma zu diesem Vorgang aufheben"));
    m_seiten->addTab(m_firmenSeite, QStringLiteral("Firmen"));

    // "Dokumente": the files of the case's documents folder, watched for changes.
    m_dokSeite = new QWidget(m_seiten);
    m_dokSeite->setObjectName(QStringLiteral("cxTabSheetDokumente"));
    auto* dokl = new QVBoxLayout(m_dokSeite);
    auto* dokKnoepfe = new QHBoxLayout;
    const auto dokKnopf = [&](const char* name, const QString& text, const QString& hinweis) {
        auto* k = new QPushButton(text, m_dokSeite);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(hinweis);
        dokKnoepfe->addWidget(k);
        return k;
    };
    connect(dokKnopf("dxBarButtonRefresh", QStringLiteral("Aktualisieren"), {}), &QPushButton::clicked, this,
            &TcrmVorgangEditForm::dokumenteAktualisieren);
    connect(dokKnopf("dxBarButtonAddFiles", QStringLiteral("Hinzufügen"), QStringLiteral("Beliebige Dateien hinzufügen")), &QPushButton::clicked,
            this, [this] { dokumenteHinzufuegen(false); });
    connect(dokKnopf("dxBarButtonTextverarbeitung", QStringLiteral("Neu"), QStringLiteral("Ein Dokument hinzufügen und bearbeiten")),
            &QPushButton::clicked, this, [this] { dokumenteHinzufuegen(true); });
    connect(dokKnopf("dxBarButtonDokumentbearbeiten", QStringLiteral("Bearbeiten"), {}), &QPushButton::clicked, this,
            &TcrmVorgangEditForm::dokumenteBearbeiten);
    connect(dokKnopf("dxBarButtonDelFiles", QStringLiteral("Löschen"), {}), &QPushButton::clicked, this, &TcrmVorgangEditForm::dokumenteLoeschen);
    connect(dokKnopf("dxBarButtonSendenEmail", QStringLiteral("Senden (E-Mail)"), QStringLiteral("Markierte Dokumente als Anhang per E-Mail senden")),
            &QPushButton::clicked, this, [this] {
                if (m_dokumente->count() > 0)
                    MailVerfassen(5);
            });
    dokKnoepfe->addStretch();
    dokKnoepfe->addWidget(new QLabel(QStringLiteral("Ansicht:"), m_dokSeite));
    auto* ansicht = new QComboBox(m_dokSeite);
    ansicht->setObjectName(QStringLiteral("dxBarButtonDateiAnsichtAendern"));
    ansicht->addItems({QStringLiteral("Symbole"), QStringLiteral("Liste"), QStringLiteral("Details"), QStringLiteral("Kleine Symbole")});
    dokKnoepfe->addWidget(ansicht);
    dokl->addLayout(dokKnoepfe);
    m_dokumente = new QListWidget(m_dokSeite);
    m_dokumente->setObjectName(QStringLiteral("cxShellListViewDateien"));
    m_dokumente->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_dokumente->setResizeMode(QListView::Adjust);
    connect(m_dokumente, &QListWidget::itemDoubleClicked, this, &TcrmVorgangEditForm::dokumenteBearbeiten);
    dokl->addWidget(m_dokumente, 1);
    const auto ansichtSetzen = [this](int a) {
        m_dokumente->setViewMode(a == 0 ? QListView::IconMode : QListView::ListMode);
        m_dokumente->setIconSize(a == 0 ? QSize(32, 32) : QSize(16, 16));
        m_dokumente->setGridSize(a == 0 ? QSize(110, 80) : QSize());
        m_dokumente->setWrapping(a != 2);
        m_dokumente->setFlow(a == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    };
    connect(ansicht, &QComboBox::currentIndexChanged, this, [ansicht, ansichtSetzen](int a) {
        ansichtSetzen(a);
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("DATEI_ANSICHT_VORGANG"), ansicht->currentIndex());
    });
    {
        const QSignalBlocker block(ansicht);
        ansicht->setCurrentIndex(qBound(0, IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("CRM"), QStringLiteral("DATEI_ANSICHT_VORGANG"), 0), 3));
    }
    ansichtSetzen(ansicht->currentIndex());
    m_seiten->insertTab(m_seiten->indexOf(m_firmenSeite), m_dokSeite, QStringLiteral("Dokumente"));
    // "E-Mail": the mails of the staff member's mail store linked to the case.
    m_mailSeite = new QWidget(m_seiten);
    m_mailSeite->setObjectName(QStringLiteral("cxTabSheetEMail"));
    auto* mll = new QVBoxLayout(m_mailSeite);
    auto* mailKnoepfe = new QHBoxLayout;
    m_mailOrdner = new QComboBox(m_mailSeite);
    m_mailOrdner->setObjectName(QStringLiteral("tvMailsOrdner"));
    m_mailOrdner->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    mailKnoepfe->addWidget(new QLabel(QStringLiteral("Ordner:"), m_mailSeite));
    mailKnoepfe->addWidget(m_mailOrdner);
    auto* mailLoeschen = new QPushButton(QStringLiteral("&Löschen"), m_mailSeite);
    mailLoeschen->setObjectName(QStringLiteral("dxBarButtonEMailLoeschen"));
    mailLoeschen->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    connect(mailLoeschen, &QPushButton::clicked, this, &TcrmVorgangEditForm::mailsLoeschen);
    auto* entkoppeln = new QPushButton(QStringLiteral("Verknüpfung entfernen"), m_mailSeite);
    entkoppeln->setObjectName(QStringLiteral("dxBarButtonDelLink"));
    entkoppeln->setToolTip(QStringLiteral("Verknüpfung zu dem Vorgang entfernen"));
    connect(entkoppeln, &QPushButton::clicked, this, &TcrmVorgangEditForm::mailVerknuepfungEntfernen);
    const struct {
        const char* name;
        const char* text;
        int modus;
    } schreiben[] = {{"dxBarButtonEMailNeu", "Neu", 0}, {"dxBarButtonEMailAntworten", "Antworten", 1}, {"dxBarButtonEMailWeiterleiten", "Weiterleiten", 3}};
    for (const auto& w : schreiben) {
        auto* k = new QPushButton(QString::fromUtf8(w.text), m_mailSeite);
        k->setObjectName(QString::fromLatin1(w.name));
        connect(k, &QPushButton::clicked, this, [this, modus = w.modus] { MailVerfassen(modus); });
        mailKnoepfe->addWidget(k);
    }
    mailKnoepfe->addWidget(mailLoeschen);
    mailKnoepfe->addWidget(entkoppeln);
    mailKnoepfe->addStretch();
    mll->addLayout(mailKnoepfe);
    m_mails = new QTableWidget(0, 4, m_mailSeite);
    m_mails->setObjectName(QStringLiteral("gridMails"));
    m_mails->setHorizontalHeaderLabels({QStringLiteral("Betreff"), QStringLiteral("Absender"), QStringLiteral("Datum"), QStringLiteral("Größe")});
    m_mails->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mails->verticalHeader()->hide();
    m_mails->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    mll->addWidget(m_mails, 1);
    m_seiten->insertTab(m_seiten->indexOf(m_firmenSeite), m_mailSeite, QStringLiteral("E-Mail"));
    connect(m_mailOrdner, &QComboBox::currentIndexChanged, this, &TcrmVorgangEditForm::mailsLaden);
    connect(m_mails, &QTableWidget::cellDoubleClicked, this, [this] { MailVerfassen(99); });
    m_dokWaechter = new QFileSystemWatcher(this);
    connect(m_dokWaechter, &QFileSystemWatcher::directoryChanged, this, &TcrmVorgangEditForm::dokumenteAktualisieren);
    dokumentOeffnen = [](const QString& pfad) { QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)); };
    mailSenden = &TcrmEMailDatenDlg::zitatVerfassen;
    m_haupt->addWidget(m_seiten, 1);
    knoepfeBauen();
    m_loeschenKnopf->setToolTip(QStringLiteral("Diesen Vorgang löschen"));
    m_speichern->setToolTip(QStringLiteral("Speichern und Schließen"));
    m_abbruchKnopf->setToolTip(QStringLiteral("Abbruch, Änderungen nicht speichern"));

    auto* drucken = new QPushButton(QStringLiteral("&Drucken"), this);
    drucken->setObjectName(QStringLiteral("btnDruck"));
    m_knopfZeile->insertWidget(m_knopfZeile->indexOf(m_loeschenKnopf), drucken);
    connect(drucken, &QPushButton::clicked, this, &TcrmVorgangEditForm::btnDruckClick);
    connect(m_firmaNeu, &QPushButton::clicked, this, &TcrmVorgangEditForm::firmenCaption);
    connect(m_firmaEntfernen, &QPushButton::clicked, this, &TcrmVorgangEditForm::firmenCaption);
}

TcrmVorgangEditForm::~TcrmVorgangEditForm()
{
    if (g_offenerVorgangEditor == this)
        g_offenerVorgangEditor = nullptr;
}

void TcrmVorgangEditForm::showEvent(QShowEvent* e)
{
    CrmEintragEditor::showEvent(e);
    if (m_bereit)
        return;
    crmVars().VorgangEditOffen = true;
    g_offenerVorgangEditor = this;
    OffeneVorlage = m_vorlage;
    m_onrBeimZeigen = m_ds.value(QStringLiteral("ONR")).toInt();
    oeffnen();
    OffeneVorgangID = m_ds.value(QStringLiteral("ID")).toInt();
    DokumenteOeffnen();
    // The mail page: only with a mail store, never for a template.
    m_mailWurzel = EMailPfad;
    const QList<MailStore::Ordner> ordner = m_mailWurzel.isEmpty() ? QList<MailStore::Ordner>() : MailStore::ordnerBaum(m_mailWurzel);
    m_seiten->setTabVisible(m_seiten->indexOf(m_mailSeite), !ordner.isEmpty() && !m_vorlage);
    {
        const QSignalBlocker block(m_mailOrdner);
        m_mailOrdner->clear();
        for (const MailStore::Ordner& o : ordner)
            m_mailOrdner->addItem(QString(o.ebene * 2, u' ') + o.name, o.pfad);
        m_mailOrdner->setCurrentIndex(ordner.isEmpty() ? -1 : 0);
    }
    if (!ordner.isEmpty() && !m_vorlage)
        mailsLaden();
    firmenCaption();
    RefreshMainList(-1, -1);
    m_betreff->setFocus();
}

void TcrmVorgangEditForm::done(int r)
{
    crmVars().VorgangEditOffen = false;
    OffeneVorgangID = -1;
    OffeneVorlage = false;
    if (g_offenerVorgangEditor == this)
        g_offenerVorgangEditor = nullptr;
    m_dm.IBQueryListeDetailInVorgangEdit.close();
    // A folder the case never used goes again (rmdir leaves one holding files).
    if (!m_dokOrdner.isEmpty()) {
        m_dokWaechter->removePaths(m_dokWaechter->directories());
        if (!m_loeschen && m_ds.currentRow() >= 0 && m_ds.value(QStringLiteral("ANZ_DOC")).toInt() == 0)
            QDir().rmdir(m_dokOrdner);
    }
    CrmEintragEditor::done(r);
}

void TcrmVorgangEditForm::mailsLaden()
{
    m_mails->setRowCount(0);
    if (m_mailOrdner->currentIndex() >= 0) {
        MailStore::Index index;
        index.laden(MailStore::ordnerPfad(m_mailWurzel, m_mailOrdner->currentData().toString()) + MailStore::kIndexDatei);
        const QList<int> zeilen = CrmVorgangMails::zeilenDesVorgangs(index, m_ds.value(QStringLiteral("ID")).toInt());
        m_mails->setRowCount(int(zeilen.size()));
        for (int r = 0; r < zeilen.size(); ++r) {
            const int z = zeilen[r];
            auto* betreff = new QTableWidgetItem(index.wert(z, QStringLiteral("BETREFF")));
            betreff->setData(Qt::UserRole, index.wert(z, QStringLiteral("MSG_ID")));
            const bool neu = index.wert(z, QStringLiteral("STATUS")).trimmed() == QLatin1String("0");
            QTableWidgetItem* zellen[] = {betreff, new QTableWidgetItem(index.wert(z, QStringLiteral("VON"))),
                                          new QTableWidgetItem(MailSeite::DatumText(MailStore::datumLesen(index.wert(z, QStringLiteral("DATUM"))))),
                                          new QTableWidgetItem(MailSeite::GroesseText(index.wert(z, QStringLiteral("GROESSE")).toLongLong()))};
            for (int c = 0; c < 4; ++c) {
                if (neu) {
                    QFont f = m_mails->font();
                    f.setBold(true);
                    zellen[c]->setFont(f);
                }
                m_mails->setItem(r, c, zellen[c]);
            }
        }
    }
    const int n = m_mails->rowCount();
    m_seiten->setTabText(m_seiten->indexOf(m_mailSeite), n > 0 ? QStringLiteral("E-Mail (%1)").arg(n) : QStringLiteral("E-Mail"));
}

bool TcrmVorgangEditForm::MailVerfassen(int modus)
{
    if (modus == 99) {
        // "Lesen": the viewer without "Zuordnen"; its chosen command runs afterwards.
        const QModelIndexList markiert = m_mails->selectionModel()->selectedRows(0);
        if (markiert.isEmpty())
            return false;
        const QString datei = MailStore::ordnerPfad(m_mailWurzel, m_mailOrdner->currentData().toString())
            + markiert.first().data(Qt::UserRole).toString() + QStringLiteral(".msg");
        bool ok = false;
        const QByteArray roh = QFile::exists(datei) ? MailStore::nachrichtLaden(datei, &ok) : QByteArray();
        if (!ok)
            return false;
        TEMailShowForm* v = TEMailShowForm::instanz();
        if (!v)
            v = &TEMailShowForm::erzeugen(window());
        v->setZuordnenSichtbar(false);
        v->fuellen(MailStore::inhaltLesen(roh));
        const int ergebnis = v->exec();
        v->setZuordnenSichtbar(true);
        if (ergebnis != QDialog::Accepted)
            return false;
        if (v->Aktion == TEMailShowForm::Loeschen) {
            mailsLoeschen();
            return false;
        }
        return MailVerfassen(v->Aktion);
    }
    if (Vars->AnzEMailKonten < 1) {
        MsgDlg(QStringLiteral("Es wurde noch kein E-Mail Konto für \"") + MitarbeiterName
                   + QStringLiteral("\" angelegt. Bitte zuerst ein E-Mail Konto für den Mitarbeiter unter \"Verwaltung-Verwalter\" anlegen."),
               MsgKind::Information);
        return false;
    }
    MailSeite::Zitat daten;
    std::unique_ptr<QTemporaryDir> temp;
    QString datei, ordner;
    QString msgId;
    if (modus == MailSeite::Antworten || modus == MailSeite::Weiterleiten) {
        const QModelIndexList markiert = m_mails->selectionModel()->selectedRows(0);
        if (markiert.isEmpty())
            return false;
        msgId = markiert.first().data(Qt::UserRole).toString();
        ordner = m_mailOrdner->currentData().toString();
        datei = MailStore::ordnerPfad(m_mailWurzel, ordner) + msgId + QStringLiteral(".msg");
        // A forward's attachments go to a private folder of their own, removed afterwards.
        temp = std::make_unique<QTemporaryDir>(TEMailShowForm::tempOrdner() + QStringLiteral("wg-XXXXXX"));
        bool ok = false;
        const QByteArray roh = QFile::exists(datei) ? MailStore::nachrichtLaden(datei, &ok) : QByteArray();
        if (ok)
            daten = MailSeite::ZitatDatenLaden(modus, roh, temp->isValid() ? temp->path() : QString());
    } else if (modus == 5) {
        for (const QListWidgetItem* i : m_dokumente->selectedItems())
            daten.anhaenge << QDir(m_dokOrdner).filePath(i->text());
    }
    const bool gesendet = mailSenden && mailSenden(daten, m_mailWurzel, m_ds.value(QStringLiteral("ID")).toInt());
    if (gesendet && !msgId.isEmpty()) {
        // As on the e-mail page: answered 2, forwarded 3, in the store and in the file.
        const int status = modus == MailSeite::Weiterleiten ? 3 : 2;
        const QString index = MailStore::ordnerPfad(m_mailWurzel, ordner) + MailStore::kIndexDatei;
        MailStore::Index i;
        i.laden(index);
        for (int z = 0; z < i.anzahl(); ++z)
            if (i.wert(z, QStringLiteral("MSG_ID")) == msgId)
                i.setzen(z, QStringLiteral("STATUS"), QString::number(status));
        i.speichern(index);
        MailSeite::SaveCrmHeader(datei, QStringLiteral("STATUS"), status);
    }
    if (gesendet)
        mailsLaden();
    return gesendet;
}

void TcrmVorgangEditForm::mailsLoeschen()
{
    QStringList ids;
    for (const QModelIndex& i : m_mails->selectionModel()->selectedRows(0))
        ids << i.data(Qt::UserRole).toString();
    if (ids.isEmpty()) {
        MsgDlg(QStringLiteral("Diesem Vorgang wurde noch keine E-Mail zugeordnet (in \"E-Mail\" rechte Maustaste klicken und \"Zuordnen zu "
                              "Vorgang\" wählen). Löschen nicht möglich."),
               MsgKind::Information);
        return;
    }
    if (!CrmVorgangMails::loeschen(m_mailWurzel, m_mailOrdner->currentData().toString(), ids))
        MsgDlg(QStringLiteral("Der Index des Ordners konnte nicht gespeichert werden."), MsgKind::Error);
    mailsLaden();
}

void TcrmVorgangEditForm::mailVerknuepfungEntfernen()
{
    QStringList ids;
    for (const QModelIndex& i : m_mails->selectionModel()->selectedRows(0))
        ids << i.data(Qt::UserRole).toString();
    if (ids.isEmpty()) {
        MsgDlg(QStringLiteral("Bitte markieren Sie eine E-Mail, dessen Verknüpfung zu diesem Vorgang entfernen werden soll. Löschen nicht möglich."),
               MsgKind::Information);
        return;
    }
    if (!CrmVorgangMails::verknuepfungEntfernen(m_mailWurzel, m_mailOrdner->currentData().toString(), ids))
        MsgDlg(QStringLiteral("Der Index des Ordners konnte nicht gespeichert werden."), MsgKind::Error);
    mailsLaden();
}

bool TcrmVorgangEditForm::DokumenteOeffnen()
{
    const int id = m_ds.value(QStringLiteral("ID")).toInt();
    const QString ordner = CrmListenBefehle::dokumentOrdner(NachweisPfad, CrmVars::Vorgang, id);
    // Without an evidence folder (its root is made at start) a case has no documents.
    if (NachweisPfad.isEmpty() || !QFileInfo(QDir::cleanPath(ordner)).absoluteDir().exists())
        return false;
    if (!QDir(ordner).exists() && !QDir().mkdir(ordner)) {
        MsgDlg(QStringLiteral("Der Pfad \"%1\" ist entweder nicht vorhanden oder kann nicht erstellt werden!\n\nFolgender Fehler ist aufgetreten: %2")
                   .arg(ordner, qt_error_string()),
               MsgKind::Error);
        return false;
    }
    if (const QFileInfo f(QDir::cleanPath(ordner)); !f.isDir() || !f.isReadable() || !f.isExecutable()) {
        MsgDlg(QStringLiteral("Auf den Pfad \"%1\" kann nicht zugegriffen werden!\n\nFolgender Fehler ist aufgetreten: %2")
                   .arg(ordner, QStringLiteral("Der Ordner kann nicht gelesen werden.")),
               MsgKind::Error);
        return false;
    }
    m_dokOrdner = ordner;
    if (!m_dokWaechter->directories().contains(QDir::cleanPath(ordner)))
        m_dokWaechter->addPath(QDir::cleanPath(ordner));
    dokumenteAktualisieren();
    return true;
}

void TcrmVorgangEditForm::dokumenteAktualisieren()
{
    if (m_dokOrdner.isEmpty())
        return;
    const QStringList markiert = [this] {
        QStringList l;
        for (const QListWidgetItem* i : m_dokumente->selectedItems())
            l << i->text();
        return l;
    }();
    m_dokumente->clear();
    QFileIconProvider symbole;
    for (const QFileInfo& f : QDir(m_dokOrdner).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        auto* i = new QListWidgetItem(symbole.icon(f), f.fileName(), m_dokumente);
        i->setSelected(markiert.contains(f.fileName()));
    }
    const int n = m_dokumente->count();
    m_seiten->setTabText(m_seiten->indexOf(m_dokSeite), n > 0 ? QStringLiteral("Dokumente (%1)").arg(n) : QStringLiteral("Dokumente"));
    if (m_ds.value(QStringLiteral("ANZ_DOC")).toInt() != n || m_ds.value(QStringLiteral("ANZ_DOC")).isNull()) {
        if (!m_ds.isEditing())
            m_ds.edit();
        m_ds.setValue(QStringLiteral("ANZ_DOC"), n);
    }
}

void TcrmVorgangEditForm::dokumenteHinzufuegen(bool neu)
{
    if (m_dokOrdner.isEmpty() && !DokumenteOeffnen())
        return;
    if (!m_dateienForm)
        m_dateienForm = new TcrmDateienHinzufuegenForm(this);
    m_dateienForm->Zielordner = QDir::cleanPath(m_dokOrdner);
    if (m_dateienForm->exec() != QDialog::Accepted)
        return;
    dokumenteAktualisieren();
    if (!neu)
        return;
    // "Neu": the copies just taken are marked and opened.
    m_dokumente->clearSelection();
    const QString name = QFileInfo(m_dateienForm->LetzteDatei).fileName();
    for (int r = 0; r < m_dokumente->count(); ++r) {
        const QString t = m_dokumente->item(r)->text();
        const bool kopie = m_dateienForm->Kopien.contains(QDir(m_dokOrdner).filePath(t));
        if (t.compare(name, Qt::CaseInsensitive) == 0 || (kopie && QFileInfo(t).suffix() == QFileInfo(name).suffix()))
            m_dokumente->item(r)->setSelected(true);
    }
    if (!m_dokumente->selectedItems().isEmpty())
        dokumenteBearbeiten();
}

void TcrmVorgangEditForm::dokumenteBearbeiten()
{
    if (m_dokumente->count() == 0) {
        MsgDlg(QStringLiteral("Noch kein Dokument vorhanden. Bearbeiten nicht möglich."), MsgKind::Information);
        return;
    }
    const QList<QListWidgetItem*> markiert = m_dokumente->selectedItems();
    if (markiert.isEmpty()) {
        MsgDlg(QStringLiteral("Markieren Sie bitte zuerst das gewünschte Dokument. Sie können das Dokument auch Doppelklicken, um es zu "
                              "bearbeiten oder die rechte Maustaste klicken und \"Öffnen mit\" wählen. "),
               MsgKind::Information);
        return;
    }
    for (const QListWidgetItem* i : markiert)
        if (dokumentOeffnen)
            dokumentOeffnen(QDir(m_dokOrdner).filePath(i->text()));
}

void TcrmVorgangEditForm::dokumenteLoeschen()
{
    const QList<QListWidgetItem*> markiert = m_dokumente->selectedItems();
    if (markiert.isEmpty()) {
        MsgDlg(QStringLiteral("Kein Dokument markiert. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    QStringList namen;
    for (const QListWidgetItem* i : markiert)
        namen << i->text();
    if (MsgDlg(QStringLiteral("Möchten Sie die Datei(en):\n\n") + namen.join(u'\n') + QStringLiteral("\nwirklich löschen?"), MsgKind::Information,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    // For good, not into the trash; a file that will not go stays listed.
    for (const QString& n : namen)
        QFile::remove(QDir(m_dokOrdner).filePath(n));
    dokumenteAktualisieren();
}

void TcrmVorgangEditForm::zeigenEigene()
{
    m_nummer->setText(m_vorlage ? QStringLiteral("Vorlage")
                                : QStringLiteral("%1").arg(m_ds.value(QStringLiteral("ID")).toInt(), 5, 10, QLatin1Char('0')));
}

void TcrmVorgangEditForm::schreibenEigene()
{
    const int onr = m_ds.value(QStringLiteral("ONR")).toInt();
    if (onr != m_onrBeimZeigen)
        CrmEintragRegeln::HausDerAktivitaeten(m_dm.database(), m_ds.value(QStringLiteral("ID")).toInt(), onr);
}

QString TcrmVorgangEditForm::loeschFrage() const
{
    return CrmEintragRegeln::LoeschFrageVorgang(m_betreff->text());
}

void TcrmVorgangEditForm::ShowZuordnung()
{
    // A case is linked to a house only (VORGANG has no case column).
    zuordnungZeigen({QStringLiteral("Betrifft Objekt:"), {}, {}, {}, false});
}

void TcrmVorgangEditForm::RefreshMainList(int typ, int id)
{
    if (!m_bereit)
        return;
    Dataset& l = m_dm.IBQueryListeDetailInVorgangEdit;
    crmVars().ListeLaedt = true;
    struct Fertig {
        ~Fertig() { crmVars().ListeLaedt = false; }
    } fertig;
    if (id == -1 && l.isOpen() && !l.isEmpty()) {
        id = l.value(QStringLiteral("ID")).toInt();
        typ = l.value(QStringLiteral("TYP")).toInt();
    }
    l.close();
    l.setParam(QStringLiteral("VORGANG_ID"), m_ds.value(QStringLiteral("ID")).toInt());
    l.open();
    l.fetchAll();
    m_aktivitaeten->setModel(&l);
    const QStringList sichtbar{QStringLiteral("BETREFF"), QStringLiteral("DATUM"), QStringLiteral("STATUS"), QStringLiteral("MITARBEITER")};
    const QStringList felder = l.fieldNames();
    for (int c = 0; c < felder.size(); ++c)
        m_aktivitaeten->setColumnHidden(c, !sichtbar.contains(felder[c]));
    const int betreff = felder.indexOf(QStringLiteral("BETREFF"));
    if (betreff >= 0)
        m_aktivitaeten->setColumnWidth(betreff, 300);
    const int datum = felder.indexOf(QStringLiteral("DATUM"));
    if (datum >= 0)
        m_aktivitaeten->setColumnWidth(datum, 140);
    if (id != -1)
        l.locate(QStringLiteral("ID;TYP"), QVariantList{id, typ});
    const int n = l.recordCount();
    m_seiten->setTabText(0, n > 0 ? QStringLiteral("Aktivitäten (%1)").arg(n) : QStringLiteral("Aktivitäten"));
}

CrmListe TcrmVorgangEditForm::crmListe()
{
    CrmListe l;
    l.ds = &m_dm.IBQueryListeDetailInVorgangEdit;
    l.ansicht = m_aktivitaeten;
    l.neuLaden = [this](int typ, int id, int zeile) {
        Dataset& d = m_dm.IBQueryListeDetailInVorgangEdit;
        RefreshMainList(typ, id);
        if (!d.locate(QStringLiteral("ID;TYP"), QVariantList{id, typ}) && zeile >= d.recordCount())
            zeile = d.recordCount() - 1;
        else if (d.locate(QStringLiteral("ID;TYP"), QVariantList{id, typ}))
            zeile = d.currentRow();
        CrmListe eigen;
        eigen.ds = &d;
        eigen.ansicht = m_aktivitaeten;
        eigen.fokusAufZeile(zeile);
    };
    return l;
}

void TcrmVorgangEditForm::firmenCaption()
{
    const int n = m_dm.IBQueryBeteiligteFirmen.isOpen() ? m_dm.IBQueryBeteiligteFirmen.recordCount() : 0;
    m_seiten->setTabText(m_seiten->indexOf(m_firmenSeite), n > 0 ? QStringLiteral("Firmen (%1)").arg(n) : QStringLiteral("Firmen"));
}

void TcrmVorgangEditForm::neueAktivitaet(int art)
{
    Fensterteile::ausfuehren(this, [&] {
        int neu = -1;
        bool ok = false;
        if (art == CrmVars::Aufgabe)
            ok = TcrmAufgabeEditForm::NewAufgabe(false, QString(), QString(), -1, neu, this);
        else if (art == CrmVars::Anruf)
            ok = TcrmAnrufEditForm::NewAnruf(false, neu, this);
        else
            ok = TFrameTermine::AddTermin({}, {}, {}, -1, -1, -1, -1, -1, -1, &neu, this) && neu >= 0;
        if (ok)
            RefreshMainList(art, neu);
    });
    // The activity's editor committed; the case row stays in edit here.
    if (!m_ds.isEditing())
        m_ds.edit();
}

void TcrmVorgangEditForm::btnDruckClick()
{
    Dataset& l = m_dm.IBQueryListeDetailInVorgangEdit;
    auto zeilen = std::make_shared<report::ReportRows>(
        QStringList{QStringLiteral("ID"), QStringLiteral("TYP"), QStringLiteral("ART"), QStringLiteral("BETREFF"), QStringLiteral("DATUM"),
                    QStringLiteral("DATUMTEXT"), QStringLiteral("STATUS"), QStringLiteral("STATUSTEXT")});
    if (l.isOpen()) {
        l.first();
        for (int r = 0; r < l.recordCount(); ++r) {
            const int typ = l.value(r, QStringLiteral("TYP")).toInt();
            const int status = l.value(r, QStringLiteral("STATUS")).toInt();
            const QDateTime datum = l.value(r, QStringLiteral("DATUM")).toDateTime();
            const QString art = typ == CrmVars::Aufgabe ? QStringLiteral("Aufgabe")
                : typ == CrmVars::Anruf                 ? QStringLiteral("Anruf")
                                                        : QStringLiteral("Termin");
            zeilen->append({l.value(r, QStringLiteral("ID")), typ, art, l.value(r, QStringLiteral("BETREFF")), datum,
                            CrmVars::CRMDateText(datum), status, CrmVars::CRMStatusText(status, typ).trimmed()});
        }
    }
    const QString kopf = (m_vorlage ? QStringLiteral("Vorlage") : QStringLiteral("Vorgang %1").arg(m_ds.value(QStringLiteral("ID")).toInt(), 5, 10, QLatin1Char('0')))
        + QStringLiteral(": ") + m_betreff->text();
    QString objekt = m_zuordnungInfo->text();
    objekt.replace(u'\n', QStringLiteral(", "));
    report::Berichtstexte.BerichtErg1 = objekt;
    report::Berichtstexte.BerichtErg2 = m_telefon->isVisible() ? m_telefon->currentText() : QString();
    report::Berichtstexte.BerichtErg3 = m_email->isVisible() ? m_email->currentText() : QString();
    const report::ReportBinder binder = [zeilen, kopf](report::Report& r) {
        r.setDataSource(QStringLiteral("AKTIVITAETEN"), zeilen.get());
        if (report::ReportElement* e = r.layout().element(QStringLiteral("VorgangZeile")))
            e->text = kopf;
    };
    const QString typ = QStringLiteral("TCRMVorgangDlg");
    if (berichtDrucken)
        berichtDrucken(typ, binder);
    else
        berichtWaehlen(typ, binder, this);
    report::Berichtstexte.BerichtErg1.clear();
    report::Berichtstexte.BerichtErg2.clear();
    report::Berichtstexte.BerichtErg3.clear();
}

bool TcrmVorgangEditForm::NewVorgang(bool keepOpen, int& newId, QWidget* parent, const QString& betreff, const QString& notiz, int vorlageId)
{
    if (vorlageId > 0) {
        crm_DM->database().commitRetaining();
        return vorgangAusVorlage(vorlageId, newId, parent);
    }
    TcrmVorgangEditForm f(*crm_DM, parent);
    return neuZeigen(f, {QStringLiteral("VORGANG"), QStringLiteral("VORGANG_ID_GEN"), keepOpen, -1},
                     [&](Dataset& ds, const QDateTime& jetzt) {
                         const QDateTime start = CrmVars::DateTimeOf(jetzt);
                         ds.setValue(QStringLiteral("STARTDATUM"), start);
                         ds.setValue(QStringLiteral("ENDDATUM"), start.addDays(1));
                         for (const char* feld : {"STATUS", "PRIORITAET", "ONR", "ANZ_DOC"})
                             ds.setValue(QString::fromLatin1(feld), 0);
                         ds.setValue(QStringLiteral("BETREFF"), betreff);
                         ds.setValue(QStringLiteral("NOTIZ"), notiz);
                         ds.setValue(QStringLiteral("ENDET"), QStringLiteral("N"));
                     },
                     newId);
}

bool TcrmVorgangEditForm::vorgangAusVorlage(int vorlageId, int& newId, QWidget* parent)
{
    Tcrm_DM& dm = *crm_DM;
    Dataset& ds = dm.VorgangIBDataSet;
    Database& db = dm.database();
    const QString sql = ds.selectSql();
    const QDateTime jetzt = CrmEintragRegeln::Jetzt();
    const int neu = CrmVorlagen::VorgangAusVorlage(db, vorlageId, CrmVars::DateTimeOf(jetzt), jetzt, Vars->AktMitarbeiterID, NachweisPfad);
    if (neu < 0) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return false;
    }
    const QString ordner = CrmListenBefehle::dokumentOrdner(NachweisPfad, CrmVars::Vorgang, neu);
    ds.close();
    ds.setSelectSql(QStringLiteral("select * from VORGANG where ID = :ID"));
    ds.setParam(QStringLiteral("ID"), neu);
    ds.open();
    const auto zurueck = [&] {
        ds.close();
        ds.setSelectSql(sql);
        ds.clearParams();
    };
    bool ok = false;
    try {
        TcrmVorgangEditForm f(dm, parent);
        f.m_loeschenKnopf->hide();
        ds.edit();
        ok = f.exec() == QDialog::Accepted;
        if (ok) {
            if (!ds.isEditing())
                ds.edit();
            ds.post();
            newId = neu;
        } else {
            if (ds.isEditing())
                ds.cancel();
            // The case goes with its copied activities (foreign keys) and documents.
            db.execute(QStringLiteral("delete from VORGANG where ID = :ID and ISVORLAGE = 0"), {{QStringLiteral("ID"), neu}});
            QDir(ordner).removeRecursively();
        }
    } catch (...) {
        if (ds.isEditing())
            ds.cancel();
        db.rollbackRetaining();
        QDir(ordner).removeRecursively();
        zurueck();
        throw;
    }
    zurueck();
    db.commitRetaining();
    return ok;
}

bool TcrmVorgangEditForm::EditVorgang(int id, QWidget* parent)
{
    Tcrm_DM& dm = *crm_DM;
    return bearbeitenZeigen(dm, dm.VorgangIBDataSet, QStringLiteral("VORGANG"), id, QStringLiteral("Dieser Vorgang wurde bereits gelöscht."),
                            [&] { return std::make_unique<TcrmVorgangEditForm>(dm, parent); });
}

void TcrmVorgangEditForm::firmenAnzahl(int anzahl)
{
    if (!m_seiten)
        return;
    const int i = m_seiten->indexOf(m_firmenSeite);
    if (i >= 0)
        m_seiten->setTabText(i, anzahl > 0 ? QStringLiteral("Firmen (%1)").arg(anzahl) : QStringLiteral("Firmen"));
}

}
