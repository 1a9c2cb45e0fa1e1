#include "crm/ui/TTerminDlg.h"

#include "correspondence/ui/Datumslistenteile.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "crm/TerminListeRegeln.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

using R = TerminListeRegeln;

using Datumslistenteile::fuellen;

// The entry of a number, "<alle>" for null; a number not listed leaves no valid selection.
void waehlen(QComboBox* c, const QVariant& nr)
{
    if (nr.isNull() || nr.toInt() == 0) {
        c->setCurrentIndex(0);
        return;
    }
    c->setCurrentIndex(c->findData(nr.toInt()));
}

QVariant gewaehlt(const QComboBox* c)
{
    return c->currentIndex() <= 0 ? QVariant() : c->currentData();
}

const QString kKeinDokument = QStringLiteral("[Noch kein Dokument zugeordnet]");
}

TTerminDlg::TTerminDlg(Database& db, Dataset& ds, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_ds(ds)
{
    setObjectName(QStringLiteral("TerminDlg"));
    setWindowTitle(QStringLiteral("Termin"));
    dateiWaehlen = [this](const QString& start, const QString& filter) {
        QString gewaehlterFilter = QStringLiteral("PDF-Dateien (*.pdf)");
        return QFileDialog::getOpenFileName(this, QStringLiteral("Dokument auswählen"), start, filter, &gewaehlterFilter);
    };
    aufbauen();
}

TTerminDlg::~TTerminDlg() = default;

void TTerminDlg::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("Ribbon"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto aktion = [this, leiste](const char* name, const QString& text, const QString& taste, auto fn) {
        QAction* a = leiste->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(taste));
        connect(a, &QAction::triggered, this, Fensterteile::geschuetzt(this, fn));
        return a;
    };
    aktion("SpeichernBtn", QStringLiteral("Speichern"), QStringLiteral("Ctrl+S"), [this] {
        if (speichern())
            accept();
    });
    aktion("AbbruchBtn", QStringLiteral("Abbruch"), QStringLiteral("Ctrl+A"), [this] { reject(); });
    leiste->addSeparator();
    aktion("HilfeBtn", QStringLiteral("&Hilfe"), QStringLiteral("F1"), [] { showHelp(95); });
    haupt->addWidget(leiste);

    auto* gruppe = new QGroupBox(QStringLiteral("Termin"), this);
    gruppe->setObjectName(QStringLiteral("TerminGroup"));
    auto* form = new QFormLayout(gruppe);
    auto* datumZeile = new QHBoxLayout;
    m_datum = new QDateEdit(gruppe);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setCalendarPopup(true);
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_wotag = new QLabel(gruppe);
    m_wotag->setObjectName(QStringLiteral("WotagLabel"));
    m_zeit = new QComboBox(gruppe);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    m_zeit->setEditable(true);
    m_zeit->addItems(R::zeiten());
    m_erledigt = new QCheckBox(QStringLiteral("Erledigt"), gruppe);
    m_erledigt->setObjectName(QStringLiteral("ErledigtCheck"));
    datumZeile->addWidget(m_datum);
    datumZeile->addWidget(m_wotag);
    datumZeile->addWidget(new QLabel(QStringLiteral("Uhrzeit:"), gruppe));
    datumZeile->addWidget(m_zeit);
    datumZeile->addWidget(m_erledigt);
    datumZeile->addStretch();
    form->addRow(QStringLiteral("Datum:"), datumZeile);
    m_betreff = new QLineEdit(gruppe);
    m_betreff->setObjectName(QStringLiteral("BetreffEdit"));
    m_betreff->setMaxLength(80);
    form->addRow(QStringLiteral("Betreff:"), m_betreff);
    m_bearbeiter = new QComboBox(gruppe);
    m_bearbeiter->setObjectName(QStringLiteral("BearbeiterCBox"));
    m_bearbeiter->setEditable(true);
    m_bearbeiter->setInsertPolicy(QComboBox::NoInsert);
    m_bearbeiter->lineEdit()->setMaxLength(25);
    m_bearbeiter->installEventFilter(this);
    m_bearbeiter->lineEdit()->installEventFilter(this);
    form->addRow(QStringLiteral("Bearbeiter:"), m_bearbeiter);
    m_bemerkung = new QPlainTextEdit(gruppe);
    m_bemerkung->setObjectName(QStringLiteral("BemerkungMemo"));
    form->addRow(QStringLiteral("Bemerkung:"), m_bemerkung);
    haupt->addWidget(gruppe, 1);

    auto* zu = new QGroupBox(QStringLiteral("Zugeordnet zu:"), this);
    auto* zf = new QFormLayout(zu);
    auto* hausZeile = new QHBoxLayout;
    m_haus = new QComboBox(zu);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    auto* hausWahl = new QToolButton(zu);
    hausWahl->setObjectName(QStringLiteral("HausAuswahlBtn"));
    hausWahl->setText(QStringLiteral("..."));
    hausWahl->setToolTip(QStringLiteral("Erweiterte Haus-Auswahl"));
    hausZeile->addWidget(m_haus, 1);
    hausZeile->addWidget(hausWahl);
    zf->addRow(QStringLiteral("Haus:"), hausZeile);
    m_einheit = new QComboBox(zu);
    m_einheit->setObjectName(QStringLiteral("EinheitCBox"));
    zf->addRow(QStringLiteral("Einheit:"), m_einheit);
    m_eig = new QComboBox(zu);
    m_eig->setObjectName(QStringLiteral("EigCBox"));
    zf->addRow(QStringLiteral("Eigentümer:"), m_eig);
    m_kontakt = new QComboBox(zu);
    m_kontakt->setObjectName(QStringLiteral("KontaktCBox"));
    zf->addRow(QStringLiteral("Kontakt:"), m_kontakt);
    haupt->addWidget(zu);

    auto* dok = new QGroupBox(QStringLiteral("Ausgewähltes Dokument"), this);
    auto* dl = new QHBoxLayout(dok);
    m_dokument = new QLabel(kKeinDokument, dok);
    m_dokument->setObjectName(QStringLiteral("DokumentLabel"));
    auto knopf = [this, dok, dl](const char* name, const QString& text, const QString& taste, auto fn) {
        auto* b = new QToolButton(dok);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setShortcut(QKeySequence(taste));
        connect(b, &QToolButton::clicked, this, Fensterteile::geschuetzt(this, fn));
        dl->addWidget(b);
        return b;
    };
    dl->addWidget(m_dokument, 1);
    knopf("NeuAuswaehlenBtn", QStringLiteral("&Neu auswählen"), QStringLiteral("Ctrl+N"), [this] {
        const QString alt = m_ds.value(QStringLiteral("DOKUMENT")).toString();
        QString start = alt.isEmpty() ? QString() : QFileInfo(alt).absolutePath();
        if (start.isEmpty() && Vars)
            start = IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("Voreinstellungen"), QStringLiteral("NACHWEISPFAD"), QString());
        const QString f = dateiWaehlen(start, QStringLiteral("Dokumente (*.doc *.docx);;Bilddateien (*.bmp *.jpg);;"
                                                             "Excel Arbeitsblätter (*.xls *.xlsx);;PDF-Dateien (*.pdf);;Alle Dateien (*.*)"));
        if (!f.isEmpty())
            dokumentSetzen(f);
    });
    m_entfernen = knopf("EntfernenBtn", QStringLiteral("&Entfernen"), QStringLiteral("Ctrl+E"), [this] { dokumentEntfernen(); });
    m_vorschau = knopf("VorschauBtn", QStringLiteral("&Vorschau"), QStringLiteral("Ctrl+V"), [this] { vorschau(); });
    haupt->addWidget(dok);

    connect(m_datum, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        m_wotag->setText(R::wochentag(d));
        if (m_ds.isEditing())
            m_ds.setValue(QStringLiteral("WOTAG"), R::wochentag(d));
    });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] { FillKonten(m_db, m_einheit, gewaehlt(m_haus).toInt()); });
    connect(hausWahl, &QToolButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    for (QWidget* w : std::initializer_list<QWidget*>{m_datum, m_zeit, m_betreff, m_haus, m_einheit, m_eig, m_kontakt})
        w->installEventFilter(this);
    resize(640, 560);
}

void TTerminDlg::setAuswahl(const Auswahl& a)
{
    m_auswahl = a;
    fuellen(m_haus, a.haeuser);
    fuellen(m_eig, a.eigentuemer);
    fuellen(m_kontakt, a.kontakte);
    m_bearbeiter->clear();
    m_bearbeiter->addItems(a.bearbeiter);
}

void TTerminDlg::FillKonten(Database& db, QComboBox* einheit, int haus)
{
    const QSignalBlocker b(einheit);
    fuellen(einheit, R::konten(db, haus));
    einheit->setCurrentIndex(0);
}

void TTerminDlg::NewTermin()
{
    m_neueNr = m_ds.value(QStringLiteral("NR")).toInt();
    zeilenwerteZeigen();
}

void TTerminDlg::EditTermin()
{
    zeilenwerteZeigen();
}

void TTerminDlg::zeilenwerteZeigen()
{
    if (m_ds.isNull(QStringLiteral("DATUM")))
        m_ds.setValue(QStringLiteral("DATUM"), QDate::currentDate());
    if (m_ds.isNull(QStringLiteral("ZEIT")))
        m_ds.setValue(QStringLiteral("ZEIT"), QTime::currentTime());
    m_datum->setDate(m_ds.value(QStringLiteral("DATUM")).toDate());
    m_wotag->setText(R::wochentag(m_datum->date()));
    m_zeit->setCurrentText(m_ds.value(QStringLiteral("ZEIT")).toTime().toString(QStringLiteral("hh:mm")));
    m_erledigt->setChecked(m_ds.value(QStringLiteral("ERLEDIGT")).toString() == u"J");
    m_betreff->setText(m_ds.value(QStringLiteral("BETREFF")).toString());
    m_bemerkung->setPlainText(m_ds.value(QStringLiteral("BEMERKUNG")).toString());
    waehlen(m_haus, m_ds.value(QStringLiteral("OBJEKT")));
    FillKonten(m_db, m_einheit, gewaehlt(m_haus).toInt());
    waehlen(m_einheit, m_ds.value(QStringLiteral("KNR")));
    waehlen(m_eig, m_ds.value(QStringLiteral("EIG")));
    waehlen(m_kontakt, m_ds.value(QStringLiteral("LIEF")));
    const QString b = m_ds.value(QStringLiteral("BEARBEITER")).toString();
    m_bearbeiter->setCurrentIndex(b.isEmpty() ? -1 : m_bearbeiter->findText(b));
    m_bearbeiter->setCurrentText(b);
    dokumentAnzeigen();
}

void TTerminDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_gezeigt) {
        m_gezeigt = true;
        m_betreff->setFocus();
    }
}

void TTerminDlg::dokumentAnzeigen()
{
    const QString d = m_ds.value(QStringLiteral("DOKUMENT")).toString();
    m_dokument->setText(d.isEmpty() ? kKeinDokument : QFileInfo(d).fileName());
    m_dokument->setToolTip(d);
    m_entfernen->setEnabled(!d.isEmpty());
    m_vorschau->setEnabled(!d.isEmpty());
}

void TTerminDlg::dokumentSetzen(const QString& pfad)
{
    m_ds.setValue(QStringLiteral("DOKUMENT"), pfad);
    const QFileInfo fi(pfad);
    m_ds.setValue(QStringLiteral("GEAENDERT"), fi.exists() ? QVariant(fi.lastModified().date()) : QVariant());
    dokumentAnzeigen();
}

void TTerminDlg::dokumentEntfernen()
{
    m_ds.setValue(QStringLiteral("DOKUMENT"), QVariant());
    m_ds.setValue(QStringLiteral("GEAENDERT"), QVariant());
    dokumentAnzeigen();
}

void TTerminDlg::vorschau()
{
    const QString d = m_ds.value(QStringLiteral("DOKUMENT")).toString();
    if (d.isEmpty()) {
        MsgDlg(QStringLiteral("Wählen Sie zuerst ein Dokument aus."), MsgKind::Information);
        return;
    }
    if (!QFileInfo::exists(d)) {
        MsgDlg(QStringLiteral("Das Dokument wurde verschoben oder entfernt. Wählen Sie ein neues Dokument aus."), MsgKind::Information);
        return;
    }
    QVariantMap f{{QStringLiteral("Aufrufer"), QVariant::fromValue<QObject*>(this)}, {QStringLiteral("Dokument"), d}};
    WindowRegistry::instance().open(QStringLiteral("TDocPreview"), f, QStringLiteral("Vorschau"));
}

void TTerminDlg::bearbeiterPruefen()
{
    const QString name = m_bearbeiter->currentText().trimmed();
    if (name.isEmpty() || m_auswahl.bearbeiter.contains(name))
        return;
    m_auswahl.bearbeiter << name;
    m_bearbeiter->addItem(name);
    if (Vars)
        Vars->SaveStatusMemo(m_auswahl.bearbeiter, QStringLiteral("TERMBEAR"), m_db);
}

bool TTerminDlg::speichern()
{
    if (!m_datum->date().isValid()) {
        MsgDlg(QStringLiteral("Bitte ein Datum eingeben!"), MsgKind::Error);
        return false;
    }
    const QTime zeit = QTime::fromString(m_zeit->currentText().trimmed(), QStringLiteral("hh:mm"));
    const QTime zeitKurz = zeit.isValid() ? zeit : QTime::fromString(m_zeit->currentText().trimmed(), QStringLiteral("h:mm"));
    if (!m_zeit->currentText().trimmed().isEmpty() && !zeitKurz.isValid()) {
        MsgDlg(QStringLiteral("Bitte eine gültige Uhrzeit eingeben (hh:mm)."), MsgKind::Error);
        m_zeit->setFocus();
        return false;
    }
    bearbeiterPruefen();
    m_ds.setValue(QStringLiteral("DATUM"), m_datum->date());
    m_ds.setValue(QStringLiteral("WOTAG"), R::wochentag(m_datum->date()));
    m_ds.setValue(QStringLiteral("ZEIT"), zeitKurz.isValid() ? QVariant(zeitKurz) : QVariant());
    m_ds.setValue(QStringLiteral("ERLEDIGT"), m_erledigt->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    m_ds.setValue(QStringLiteral("BETREFF"), m_betreff->text());
    m_ds.setValue(QStringLiteral("BEMERKUNG"), m_bemerkung->toPlainText().isEmpty() ? QVariant() : QVariant(m_bemerkung->toPlainText()));
    const QVariant haus = gewaehlt(m_haus);
    m_ds.setValue(QStringLiteral("OBJEKT"), haus);
    m_ds.setValue(QStringLiteral("KNR"), haus.isNull() ? QVariant() : R::kontoAusEintrag(m_einheit->currentIndex() > 0 ? m_einheit->currentText() : QString()));
    m_ds.setValue(QStringLiteral("LIEF"), gewaehlt(m_kontakt));
    m_ds.setValue(QStringLiteral("EIG"), gewaehlt(m_eig));
    const QString b = m_bearbeiter->currentText().trimmed();
    m_ds.setValue(QStringLiteral("BEARBEITER"), b.isEmpty() ? QVariant() : QVariant(b));
    UnitOfWork uow(m_db);
    m_ds.post();
    uow.commit();
    return true;
}

void TTerminDlg::done(int r)
{
    // Whatever way the dialog closes, a row still being edited is dropped.
    if (m_ds.isEditing())
        m_ds.cancel();
    QDialog::done(r);
}

bool TTerminDlg::eventFilter(QObject* o, QEvent* e)
{
    if ((o == m_bearbeiter || o == m_bearbeiter->lineEdit()) && e->type() == QEvent::FocusOut)
        Fensterteile::ausfuehren(this, [this] { bearbeiterPruefen(); });
    if (e->type() == QEvent::KeyPress && o != m_bemerkung) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (auto* w = qobject_cast<QWidget*>(o); w && TVars::EnterToTab(w, k, this))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

}
