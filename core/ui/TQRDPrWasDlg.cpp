#include "core/ui/TQRDPrWasDlg.h"

#include "core/AppStyles.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/PaymentOverview.h"
#include "core/report/Report.h"
#include "core/report/ReportChooser.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/ui/Berichtsumgebung.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDNeuDlg.h"
#include "core/ui/TReportDesigner.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

using namespace report;

SharedReportChooser QRDPrWasDlg;

namespace {

QToolButton* ribbonButton(QWidget* parent, QAction* action)
{
    auto* b = new QToolButton(parent);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(32, 32));
    b->setMinimumWidth(64);
    return b;
}

QAction* command(QWidget* owner, const QString& name, const QString& text, const QKeySequence& key,
                 QStyle::StandardPixmap icon)
{
    auto* a = new QAction(owner->style()->standardIcon(icon), text, owner);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(a);
    return a;
}

QGroupBox* ribbonGroup(QWidget* parent, QHBoxLayout* ribbon, const QString& name, const QString& title)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    g->setAlignment(Qt::AlignHCenter);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(4, 2, 4, 2);
    ribbon->addWidget(g);
    return g;
}

} // namespace

TQRDPrWasDlg::TQRDPrWasDlg(Database& reportDb, IniFile& userIni, QWidget* parent)
    : QDialog(parent)
    , m_chooser(std::make_unique<ReportChooser>(reportDb, userIni))
{
    setObjectName(QStringLiteral("QRDPrWasDlg"));
    setWindowTitle(QStringLiteral("Bericht auswählen"));
    setMinimumSize(640, 460);
    setMaximumSize(2048, 2048);
    resize(680, 500);

    auto* main = new QVBoxLayout(this);
    m_ribbon = new QWidget(this);
    m_ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    auto* ribbon = new QHBoxLayout(m_ribbon);
    ribbon->setContentsMargins(4, 4, 4, 4);
    main->addWidget(m_ribbon);

    m_barPrint = ribbonGroup(this, ribbon, QStringLiteral("dxBarDrucken"), QStringLiteral("Drucken"));
    m_actPrint = command(this, QStringLiteral("BtnDrucken"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")),
                         QStyle::SP_DialogApplyButton);
    m_actPreview = command(this, QStringLiteral("BtnVorschau"), QStringLiteral("&Vorschau"),
                           QKeySequence(QStringLiteral("Ctrl+V")), QStyle::SP_FileDialogContentsView);
    auto* actCancel = command(this, QStringLiteral("BtnAbbruch"), QStringLiteral("&Abbruch"),
                              QKeySequence(QStringLiteral("Ctrl+A")), QStyle::SP_DialogCancelButton);
    m_btnPrint = ribbonButton(m_barPrint, m_actPrint);
    m_barPrint->layout()->addWidget(m_btnPrint);
    m_barPrint->layout()->addWidget(ribbonButton(m_barPrint, m_actPreview));
    m_barPrint->layout()->addWidget(ribbonButton(m_barPrint, actCancel));

    m_barSend = ribbonGroup(this, ribbon, QStringLiteral("dxBarSenden"), QStringLiteral("Senden"));
    auto* actMail = command(this, QStringLiteral("BtnEMail"), QStringLiteral("&E-Mail"),
                            QKeySequence(QStringLiteral("Ctrl+E")), QStyle::SP_MessageBoxInformation);
    auto* actFax = command(this, QStringLiteral("BtnFax"), QStringLiteral("&Fax"), QKeySequence(QStringLiteral("Ctrl+F")),
                           QStyle::SP_DriveNetIcon);
    m_barSend->layout()->addWidget(ribbonButton(m_barSend, actMail));
    m_barSend->layout()->addWidget(ribbonButton(m_barSend, actFax));

    auto* barDesign = ribbonGroup(this, ribbon, QStringLiteral("dxBarDesigner"), QStringLiteral("Berichtsdesigner"));
    auto* actDesign = command(this, QStringLiteral("BtnBericht"), QStringLiteral("Berich&t"),
                              QKeySequence(QStringLiteral("Ctrl+T")), QStyle::SP_FileDialogDetailedView);
    auto* menu = new QMenu(this);
    auto* actEdit = command(this, QStringLiteral("Bearbeiten1"), QStringLiteral("&Bearbeiten"),
                            QKeySequence(QStringLiteral("Ctrl+B")), QStyle::SP_FileDialogDetailedView);
    auto* actNew = command(this, QStringLiteral("Neu1"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")),
                           QStyle::SP_FileIcon);
    auto* actRename = command(this, QStringLiteral("Umbenennen1"), QStringLiteral("&Umbenennen"),
                              QKeySequence(QStringLiteral("Ctrl+U")), QStyle::SP_FileLinkIcon);
    auto* actDelete = command(this, QStringLiteral("Lschen1"), QStringLiteral("&Löschen"),
                              QKeySequence(QStringLiteral("Ctrl+L")), QStyle::SP_TrashIcon);
    menu->addActions({actEdit, actNew, actRename, actDelete});
    auto* designButton = ribbonButton(barDesign, actDesign);
    designButton->setMenu(menu);
    designButton->setPopupMode(QToolButton::MenuButtonPopup);
    barDesign->layout()->addWidget(designButton);

    auto* barHelp = ribbonGroup(this, ribbon, QStringLiteral("dxBarHilfe"), QStringLiteral("Hilfe"));
    auto* actHelp = command(this, QStringLiteral("BtnHilfe"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1),
                            QStyle::SP_DialogHelpButton);
    barHelp->layout()->addWidget(ribbonButton(barHelp, actHelp));
    ribbon->addStretch(1);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("cxGrid1"));
    m_list->setIconSize(QSize(32, 32));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { height: 40px; }"));
    main->addWidget(m_list, 1);

    connect(m_actPrint, &QAction::triggered, this, &TQRDPrWasDlg::printClick);
    connect(m_actPreview, &QAction::triggered, this, &TQRDPrWasDlg::previewClick);
    connect(actCancel, &QAction::triggered, this, [this] { done(mrCancel); });
    connect(actMail, &QAction::triggered, this, [this] { SendVia(kAusgabeEMail); });
    connect(actFax, &QAction::triggered, this, [this] { SendVia(kAusgabeFax); });
    connect(actDesign, &QAction::triggered, this, &TQRDPrWasDlg::Bearbeiten1Click);
    connect(actEdit, &QAction::triggered, this, &TQRDPrWasDlg::Bearbeiten1Click);
    connect(actNew, &QAction::triggered, this, &TQRDPrWasDlg::Neu1Click);
    connect(actRename, &QAction::triggered, this, &TQRDPrWasDlg::Umbenennen1Click);
    connect(actDelete, &QAction::triggered, this, &TQRDPrWasDlg::deleteLayout);
    connect(actHelp, &QAction::triggered, this, [] { showHelp(179); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_chooser->setCurrentIndex(row); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { previewClick(); });
}

TQRDPrWasDlg::~TQRDPrWasDlg()
{
    if (QRDPrWasDlg == this)
        QRDPrWasDlg = nullptr;
}

bool& TQRDPrWasDlg::RueckgabeModus()
{
    return m_chooser->RueckgabeModus;
}

QString TQRDPrWasDlg::BerichtTyp() const
{
    return m_chooser->BerichtTyp();
}

int TQRDPrWasDlg::BerichtNr() const
{
    return m_chooser->BerichtNr;
}

QString TQRDPrWasDlg::BerichtName() const
{
    return m_chooser->BerichtName;
}

void TQRDPrWasDlg::fillList()
{
    const QSignalBlocker block(m_list);
    m_list->clear();
    const QIcon shipped = style()->standardIcon(QStyle::SP_FileDialogInfoView);
    const QIcon own = style()->standardIcon(QStyle::SP_FileIcon);
    for (const auto& e : m_chooser->entries()) {
        auto* item = new QListWidgetItem(ReportStore::isShipped(e.nr) ? shipped : own, e.name, m_list);
        item->setSizeHint(QSize(0, 40));
    }
    m_list->setCurrentRow(m_chooser->currentIndex());
}

void TQRDPrWasDlg::LoadBerichte(const QString& typ)
{
    const ReportEnvironment env = aktuelleBerichtsumgebung();
    m_chooser->LoadBerichte(typ, ReportChooser::rentalVariantFor(typ, env.AbrAuswArt, env.AktObjektArt));
    fillList();
}

void TQRDPrWasDlg::SetBerichtTyp(const QString& typ, ReportBinder binder)
{
    m_chooser->RueckgabeModus = false;
    m_ownBinder = std::move(binder);
    LoadBerichte(typ);
}

int TQRDPrWasDlg::showModal()
{
    return modalRunner ? modalRunner() : exec();
}

int TQRDPrWasDlg::ExecuteBerichtTyp(const QString& typ, const ReportBinder* printer)
{
    m_chooser->RueckgabeModus = true;
    LoadBerichte(typ);
    int result = mrCancel;
    if (!printer) {
        result = showModal();
    } else {
        for (;;) {
            result = showModal();
            if (result == mrYes)
                printWith(*printer);
            else if (result == mrOk) {
                previewWith(*printer);
                waitForModalPreview();
                continue;
            }
            break;
        }
    }
    gewaehltenMerken();
    return result;
}

void TQRDPrWasDlg::gewaehltenMerken()
{
    if (const ReportEntry* e = m_chooser->current()) {
        m_chooser->BerichtNr = e->nr;
        m_chooser->BerichtName = e->name;
    }
}

int TQRDPrWasDlg::ExecuteAuswahl(const QString& typ, const ReportBinder* printer, bool nurVorschau)
{
    setNurVorschau(nurVorschau);
    m_barPrint->setTitle(QStringLiteral("Funktion"));
    m_actPrint->setText(QStringLiteral("&Auswahl"));
    m_actPrint->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    m_actPrint->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_barSend->setVisible(false);
    m_chooser->RueckgabeModus = true;
    LoadBerichte(typ);
    int result = mrCancel;
    for (;;) {
        result = showModal();
        if (result == mrOk && printer) {
            previewWith(*printer);
            waitForModalPreview();
            continue;
        }
        break;
    }
    gewaehltenMerken();
    m_barPrint->setTitle(QStringLiteral("Drucken"));
    m_actPrint->setText(QStringLiteral("&Drucken"));
    m_actPrint->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    m_actPrint->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_barSend->setVisible(true);
    setNurVorschau(false);
    return result;
}

void TQRDPrWasDlg::showEvent(QShowEvent* event)
{
    // The program's look, the size the user gave the dialog, the style's ribbon colours.
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("TQrdPrWasDlg"), this);
    setColourScheme(appStyle(AnwendungsStil));
    QDialog::showEvent(event);
    m_barSend->setVisible(!aktuelleBerichtsumgebung().KeinSenden && m_actPrint->text() == QLatin1String("&Drucken"));
}

void TQRDPrWasDlg::setColourScheme(const AppStyle& s)
{
    const QString name = QString::fromLatin1(s.skinName);
    if (m_ribbon->property("farbschema").toString() == name)
        return;
    m_ribbon->setProperty("farbschema", name);
    const QColor back = s.dialogBackground;
    m_ribbon->setStyleSheet(QStringLiteral("#dxRibbon1 { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %1, stop:1 %2); "
                                           "border-bottom: 1px solid %3; }"
                                           "QGroupBox { background: transparent; }")
                                .arg(back.lighter(104).name(), back.name(), back.darker(125).name()));
}

QString TQRDPrWasDlg::colourScheme() const
{
    return m_ribbon->property("farbschema").toString();
}

std::shared_ptr<ReportDocument> TQRDPrWasDlg::prepareCurrent(const ReportBinder& binder)
{
    if (!m_chooser->current())
        return {};
    try {
        return std::make_shared<ReportDocument>(
            prepareReport(m_chooser->currentLayoutText(), binder, Berichtstexte, aktuelleBerichtsumgebung()));
    } catch (const std::exception& e) {
        MsgDlg(QString::fromStdString(e.what()), MsgKind::Error);
        return {};
    }
}

void TQRDPrWasDlg::printWith(const ReportBinder& binder)
{
    auto doc = prepareCurrent(binder);
    if (!doc)
        return;
    if (printSink) {
        printSink(*doc);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(doc->title);
    if (!doc->paint(printer))
        MsgDlg(QStringLiteral("Der Bericht konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker."), MsgKind::Error);
}

void TQRDPrWasDlg::previewWith(const ReportBinder& binder)
{
    if (!m_chooser->current())
        return;
    // The preview shows the progress of the preparation and can stop it; the
    // binder's data live until this returns, so the preparation ends here too.
    std::unique_ptr<Report> report;
    try {
        report = loadReport(m_chooser->currentLayoutText(), binder, Berichtstexte, aktuelleBerichtsumgebung());
    } catch (const std::exception& e) {
        MsgDlg(QString::fromStdString(e.what()), MsgKind::Error);
        return;
    }
    auto* preview = new TPreviewForm(nullptr);
    preview->layoutName = m_chooser->current()->name;
    preview->show();
    m_lastPreview = nullptr;
    if (!preview->prepare(*report))
        return;
    preview->zoomToWidth();
    m_lastPreview = preview;
}

void TQRDPrWasDlg::waitForModalPreview()
{
    // The chooser shown again would block a modal preview still open; the user comes back
    // to the chooser when the preview is closed.
    if (m_lastPreview && m_lastPreview->isModal())
        m_lastPreview->waitUntilClosed();
}

TPreviewForm* TQRDPrWasDlg::ShowPreview(std::shared_ptr<const ReportDocument> doc, const QString& layoutName)
{
    auto* preview = new TPreviewForm(std::move(doc));
    preview->layoutName = layoutName;
    preview->show();
    preview->zoomToWidth();
    return preview;
}

bool TQRDPrWasDlg::PrintZahlungsuebersicht(int onr, int knr, int days, const QDate& fromDate)
{
    const PaymentOverviewServices& services = paymentOverviewServices();
    if (!services.source || !services.objektText || !services.kontoBez) {
        MsgDlg(QStringLiteral("Die Zahlungsübersicht ist auf diesem System noch nicht eingerichtet."),
               MsgKind::Information);
        return false;
    }
    Berichtstexte.BerichtHaus = QStringLiteral("Haus: ") + services.objektText(onr);
    setBerichtsZeitraum(fromDate, QDate::currentDate());
    Berichtstexte.BerichtErg1 = QStringLiteral("Zahlungsübersicht ") + services.kontoBez(onr, knr);
    const PaymentOverview o = computePaymentOverview(services.source(onr, knr), days, fromDate, QDate::currentDate(),
                                                     aktuelleBerichtsumgebung().Geldsymbol);
    Berichtstexte.BerichtErg2 = o.berichtErg2;
    Berichtstexte.BerichtErg3 = o.berichtErg3;
    Berichtstexte.BerichtZeitraum = o.berichtZeitraum;
    printWith([&o](Report& r) { r.setDataSource(r.layout().dataSource, &o.rows); });
    return true;
}

void TQRDPrWasDlg::printClick()
{
    Berichtstexte.BerichtAusgabe = kAusgabeDruck;
    if (!m_chooser->RueckgabeModus && m_actPreview->isEnabled())
        printWith(m_ownBinder);
    done(mrYes);
}

void TQRDPrWasDlg::previewClick()
{
    Berichtstexte.BerichtAusgabe = kAusgabeDruck;
    if (m_chooser->RueckgabeModus)
        done(mrOk);
    else
        previewWith(m_ownBinder);
}

void TQRDPrWasDlg::SendVia(int channel)
{
    Berichtstexte.BerichtAusgabe = channel;
    if (m_chooser->RueckgabeModus)
        done(mrOk);
    else
        previewWith(m_ownBinder);
}

void TQRDPrWasDlg::design()
{
    const ReportEntry* e = m_chooser->current();
    if (!e)
        return;
    const QString caption = e->name + QStringLiteral("   Bericht: ") + QString::number(e->nr);
    const QByteArray text = m_chooser->currentLayoutText();
    std::optional<QByteArray> changed;
    if (runDesigner) {
        changed = runDesigner(text, caption);
    } else {
        try {
            TReportDesigner designer(ReportLayout::fromJson(text), this);
            designer.setWindowTitle(caption);
            if (designer.exec() == QDialog::Accepted)
                changed = designer.layoutText();
        } catch (const std::exception& ex) {
            MsgDlg(QString::fromStdString(ex.what()), MsgKind::Error);
        }
    }
    if (changed)
        m_chooser->saveCurrentLayout(*changed);
}

void TQRDPrWasDlg::Bearbeiten1Click()
{
    if (m_chooser->canDesign())
        design();
}

void TQRDPrWasDlg::Neu1Click()
{
    if (!m_chooser->canCreateNew())
        return;
    TQRDNeuDlg dlg(m_chooser->entries(), this);
    const int currentNr = m_chooser->current() ? m_chooser->current()->nr : -1;
    if (!dlg.Execute(currentNr))
        return;
    m_chooser->createNew(dlg.VorlageNr, dlg.name());
    fillList();
    design();
}

void TQRDPrWasDlg::Umbenennen1Click()
{
    auto ask = [this](const QString& current) -> std::optional<QString> {
        if (askName)
            return askName(current);
        bool ok = false;
        const QString n = QInputDialog::getText(this, QStringLiteral("Name des Berichts"), QStringLiteral("Neuer Name:"),
                                                QLineEdit::Normal, current, &ok);
        return ok ? std::optional<QString>(n) : std::nullopt;
    };
    if (m_chooser->rename(ask))
        fillList();
}

void TQRDPrWasDlg::deleteLayout()
{
    if (m_chooser->remove())
        fillList();
}

void TQRDPrWasDlg::done(int result)
{
    m_chooser->close();
    QDialog::done(result);
}

void TQRDPrWasDlg::reject()
{
    done(mrCancel);
}

}
