#include "core/ui/TPreviewForm.h"

#include "core/AppStyles.h"
#include "core/Messages.h"
#include "core/report/Report.h"
#include "core/TVars.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportTexts.h"
#include "core/ui/Berichtsumgebung.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QPointer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

namespace domv {

using namespace report;

namespace {

// Screen resolution that 100 % means.
constexpr double kScreenDpi = 96.0;

QAction* barAction(QToolBar* bar, const QString& name, const QString& text, const QString& hint,
                   QStyle::StandardPixmap icon)
{
    QAction* a = bar->addAction(bar->style()->standardIcon(icon), text);
    a->setObjectName(name);
    if (!hint.isEmpty())
        a->setToolTip(hint);
    return a;
}

} // namespace

TPreviewForm::TPreviewForm(std::shared_ptr<const ReportDocument> doc, QWidget* parent)
    : QMainWindow(parent)
    , m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Vorschau"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A modal window blocks every window that is not its own. Opened while one runs (a list
    // dialog, the report chooser), the preview becomes that window's own window and modal
    // itself, so that neither it nor a modal window shown after it can freeze the preview.
    if (!parent) {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            setParent(modal, Qt::Window);
            setWindowModality(Qt::ApplicationModal);
        }
    }

    auto* bar = addToolBar(QStringLiteral("Vorschau"));
    bar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* ok = barAction(bar, QStringLiteral("BtnOK"), QStringLiteral("&Zurück"), {}, QStyle::SP_ArrowBack);
    connect(ok, &QAction::triggered, this, &QWidget::close);
    // Shown only while the pages are being prepared.
    m_actAbbrechen = barAction(bar, QStringLiteral("BtnAbbrechen"), QStringLiteral("Abbrechen"),
                               QStringLiteral("Aufbereitung des Berichts abbrechen"), QStyle::SP_BrowserStop);
    m_actAbbrechen->setVisible(false);
    connect(m_actAbbrechen, &QAction::triggered, this, &TPreviewForm::cancelPreparation);
    m_actPrintOptions = barAction(bar, QStringLiteral("BtnPrintOptions"), QStringLiteral("Drucken"),
                                  QStringLiteral("Sofort drucken auf den Standarddrucker"), QStyle::SP_DialogApplyButton);
    connect(m_actPrintOptions, &QAction::triggered, this, &TPreviewForm::printNow);
    m_actPrint = barAction(bar, QStringLiteral("BtnPrint"), QStringLiteral("Drucken"),
                           QStringLiteral("Drucker einrichten"), QStyle::SP_FileDialogDetailedView);
    connect(m_actPrint, &QAction::triggered, this, &TPreviewForm::printSetup);
    m_actEMail = barAction(bar, QStringLiteral("dxBarLargeButtonEMail"), QStringLiteral(" &E-Mail"), {},
                           QStyle::SP_MessageBoxInformation);
    connect(m_actEMail, &QAction::triggered, this, [this] { SendAsPDF(kAusgabeEMail); });
    m_actFax = barAction(bar, QStringLiteral("dxBarLargeButtonFax"), QStringLiteral("Fax"), {},
                         QStyle::SP_DriveNetIcon);
    connect(m_actFax, &QAction::triggered, this, [this] { SendAsPDF(kAusgabeFax); });
    auto* empfBox = new QWidget(bar);
    auto* empfLayout = new QHBoxLayout(empfBox);
    empfLayout->setContentsMargins(4, 0, 4, 0);
    empfLayout->addWidget(new QLabel(QStringLiteral("An:"), empfBox));
    m_empfaenger = new QComboBox(empfBox);
    m_empfaenger->setObjectName(QStringLiteral("dxBarComboEmpfaenger"));
    m_empfaenger->addItems({QStringLiteral("Bewohner"), QStringLiteral("Eigentümer"), QStringLiteral("Kontakt"),
                            QStringLiteral("Lieferant"), QStringLiteral("Eigentümerliste")});
    empfLayout->addWidget(m_empfaenger);
    m_actEmpfaenger = bar->addWidget(empfBox);
    bar->addSeparator();
    connect(barAction(bar, QStringLiteral("BtnFirst"), QStringLiteral("Erste"), QStringLiteral("Erste Seite"),
                      QStyle::SP_MediaSkipBackward),
            &QAction::triggered, this, [this] { setPage(1); });
    connect(barAction(bar, QStringLiteral("BtnPrior"), QStringLiteral("Vorige"), QStringLiteral("Vorige Seite"),
                      QStyle::SP_MediaSeekBackward),
            &QAction::triggered, this, [this] { setPage(m_page - 1); });
    connect(barAction(bar, QStringLiteral("BtnNext"), QStringLiteral("Nächste"), QStringLiteral("Nächste Seite"),
                      QStyle::SP_MediaSeekForward),
            &QAction::triggered, this, [this] { setPage(m_page + 1); });
    connect(barAction(bar, QStringLiteral("BtnLast"), QStringLiteral("Letzte"), QStringLiteral("Letzte Seite"),
                      QStyle::SP_MediaSkipForward),
            &QAction::triggered, this, [this] { setPage(pageCount()); });
    bar->addSeparator();
    connect(barAction(bar, QStringLiteral("BtnZoomIn"), QStringLiteral("+"), QStringLiteral("Vergrößern um 10%"),
                      QStyle::SP_ArrowUp),
            &QAction::triggered, this, [this] { setZoom(m_zoom + 20); });
    connect(barAction(bar, QStringLiteral("BtnZoomOut"), QStringLiteral("-"), QStringLiteral("Verkleinern um 10%"),
                      QStyle::SP_ArrowDown),
            &QAction::triggered, this, [this] { setZoom(m_zoom - 20); });
    connect(barAction(bar, QStringLiteral("BtnZoomPage"), QStringLiteral("Ganze Seite"),
                      QStringLiteral("Ganze Seite"), QStyle::SP_TitleBarNormalButton),
            &QAction::triggered, this, &TPreviewForm::zoomToPage);
    connect(barAction(bar, QStringLiteral("BtnZoom100"), QStringLiteral("100%"),
                      QStringLiteral("Zoom 100% (Originalgröße)"), QStyle::SP_TitleBarMaxButton),
            &QAction::triggered, this, [this] { setZoom(100); });
    connect(barAction(bar, QStringLiteral("BtnZoomWidth"), QStringLiteral("Seitenbreite"),
                      QStringLiteral("Seitenbreite"), QStyle::SP_ToolBarHorizontalExtensionButton),
            &QAction::triggered, this, &TPreviewForm::zoomToWidth);
    bar->addSeparator();
    m_actExport = barAction(bar, QStringLiteral("BtnExport"), QStringLiteral("Exportieren"),
                            QStringLiteral("Exportieren nach PDF, Excel, HTML... u. Dokumentennachweis automatisch "
                                           "erstellen"),
                            QStyle::SP_DialogSaveButton);
    connect(m_actExport, &QAction::triggered, this, &TPreviewForm::ExportButtonClick);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("QRPreview1"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The pages lie on the form colour of the current style.
    const QString hintergrund = appStyle(AnwendungsStil).dialogBackground.name();
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#QRPreview1 { background: %1; }").arg(hintergrund));
    m_pageLabel = new QLabel;
    m_pageLabel->setObjectName(QStringLiteral("PageView"));
    m_pageLabel->setStyleSheet(QStringLiteral("QLabel#PageView { background: %1; padding: 12px; }").arg(hintergrund));
    m_scroll->setWidget(m_pageLabel);
    m_scroll->viewport()->installEventFilter(this);
    setCentralWidget(m_scroll);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("dxStatusBar1"));
    m_status0 = new QLabel(QStringLiteral("Bitte warten"));
    m_status0->setMinimumWidth(100);
    m_status1 = new QLabel;
    status->addWidget(m_status0);
    status->addWidget(m_status1, 1);
    setStatusBar(status);

    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 1280, 1024);
    if (screen.width() >= 998 && screen.height() >= 720)
        setMinimumSize(998, 720);
    else
        setMinimumSize(screen.width() - 40, screen.height() - 60);
    setMaximumSize(2048, 2048);

    applyCommandRules();
    updatePage();
    // Without pages yet (they are still being prepared) panel 0 keeps "Bitte warten".
    if (m_doc)
        ShowPageInfo();
}

TPreviewForm::~TPreviewForm() = default;

int TPreviewForm::pageCount() const
{
    return m_doc ? m_doc->pageCount() : 0;
}

QString TPreviewForm::statusText(int panel) const
{
    return panel == 0 ? m_status0->text() : m_status1->text();
}

void TPreviewForm::applyCommandRules()
{
    const ReportEnvironment env = aktuelleBerichtsumgebung();
    const PreviewCommands c = previewCommands(env.KeinSenden, env.NurVorschau, Berichtstexte.BerichtAusgabe);
    m_actExport->setVisible(c.exportFile);
    m_actPrintOptions->setVisible(c.print);
    m_actPrint->setVisible(c.print);
    m_actEMail->setVisible(c.email);
    m_actFax->setVisible(c.fax);
    m_actEmpfaenger->setVisible(c.recipients);
}

void TPreviewForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        if (QScreen* screen = QApplication::primaryScreen()) {
            const QRect g = screen->availableGeometry();
            setGeometry(g.left(), g.top(), g.width(), g.height() - 56);
        }
    }
    applyCommandRules();
}

void TPreviewForm::setPage(int page)
{
    m_page = std::clamp(page, 1, std::max(1, pageCount()));
    updatePage();
    ShowPageInfo();
}

void TPreviewForm::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 10, 800);
    m_status1->setText(QString::number(m_zoom) + QStringLiteral("%"));
    updatePage();
}

void TPreviewForm::zoomToWidth()
{
    if (!m_doc)
        return;
    const double pageWidthPx = m_doc->pageSizeMm.width() / 25.4 * kScreenDpi;
    const int avail = m_scroll->viewport()->width() - 24 - m_scroll->verticalScrollBar()->sizeHint().width();
    setZoom(int(avail * 100.0 / pageWidthPx));
}

void TPreviewForm::zoomToPage()
{
    if (!m_doc)
        return;
    const double w = m_doc->pageSizeMm.width() / 25.4 * kScreenDpi;
    const double h = m_doc->pageSizeMm.height() / 25.4 * kScreenDpi;
    const QSize avail = m_scroll->viewport()->size() - QSize(24, 24);
    setZoom(int(std::min(avail.width() / w, avail.height() / h) * 100.0));
}

bool TPreviewForm::prepare(Report& report)
{
    // Slices short enough that the window answers between them.
    constexpr qint64 kSliceNsecs = 40'000'000;
    m_preparing = true;
    m_cancel = false;
    m_actAbbrechen->setVisible(true);
    bool complete = false;
    QString failure;
    try {
        report.start();
        while (!m_cancel) {
            complete = report.step(kSliceNsecs);
            if (complete)
                break;
            showProgress(std::max(1, report.progress()));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    } catch (const std::exception& e) {
        failure = QString::fromStdString(e.what());
    }
    m_preparing = false;
    m_actAbbrechen->setVisible(false);
    if (!complete) {
        report.takeDocument(); // ends a stopped run; its pages are not shown
        if (!failure.isEmpty())
            MsgDlg(failure, MsgKind::Error);
        Schliesst = true;
        close();
        return false;
    }
    m_doc = std::make_shared<const ReportDocument>(report.takeDocument());
    m_page = 1;
    updatePage();
    showProgress(100);
    return true;
}

void TPreviewForm::showProgress(int percent)
{
    if (percent >= 100) {
        m_status0->clear();
        ShowPageInfo();
    } else if (percent >= 1) {
        m_status0->setText(QString::number(percent) + QStringLiteral("%"));
    }
}

void TPreviewForm::ShowPageInfo()
{
    m_status0->setText(QStringLiteral("Seite %1 von %2").arg(m_page).arg(pageCount()));
}

QImage TPreviewForm::renderPage(int page, double dpi) const
{
    if (!m_doc || page < 1 || page > pageCount())
        return {};
    const QSize size(int(m_doc->pageSizeMm.width() / 25.4 * dpi), int(m_doc->pageSizeMm.height() / 25.4 * dpi));
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    m_doc->paintPage(p, page - 1);
    return img;
}

void TPreviewForm::updatePage()
{
    const QImage img = renderPage(m_page, kScreenDpi * m_zoom / 100.0);
    m_pageLabel->setPixmap(QPixmap::fromImage(img));
    m_pageLabel->adjustSize();
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int notches = wheel->angleDelta().y() / 120;
        QScrollBar* sb = m_scroll->verticalScrollBar();
        sb->setValue(sb->value() - notches * 80);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TPreviewForm::printNow()
{
    if (!m_doc)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(m_doc->title);
    if (!m_doc->paint(printer))
        MsgDlg(QStringLiteral("Der Bericht konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker."), MsgKind::Error);
}

void TPreviewForm::printSetup()
{
    if (!m_doc)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(m_doc->title);
    QPrintDialog dlg(&printer, this);
    dlg.setMinMax(1, pageCount());
    ++m_ownDialogs;
    const bool ok = dlg.exec() == QDialog::Accepted;
    --m_ownDialogs;
    if (!ok)
        return;
    int from = 0, to = -1;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage() - 1;
        to = printer.toPage() - 1;
    }
    if (!m_doc->paint(printer, from, to))
        MsgDlg(QStringLiteral("Der Bericht konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker."), MsgKind::Error);
}

void TPreviewForm::ExportButtonClick()
{
    QFileDialog dlg(this, QStringLiteral("Exportieren"), aktuelleBerichtsumgebung().NachweisPfad);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters(exportFilters());
    dlg.selectNameFilter(exportFilters().value(kPreselectedExportFilter));
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    ++m_ownDialogs;
    const bool ok = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    --m_ownDialogs;
    if (ok)
        exportTo(dlg.selectedFiles().constFirst());
}

void TPreviewForm::exportTo(const QString& path)
{
    if (!m_doc)
        return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExportResult r = exportDocument(*m_doc, path, &error);
    QApplication::restoreOverrideCursor();
    if (r == ExportResult::Failed) {
        MsgDlg(error, MsgKind::Error);
        return;
    }
    if (OhneNachweis)
        return;
    ++m_ownDialogs;
    const int answer = MsgDlg(QStringLiteral("Möchten Sie einen Dokumentennachweis für das Dokument %1 erstellen?")
                                  .arg(QFileInfo(path).fileName()),
                              MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
    --m_ownDialogs;
    if (answer != mrYes)
        return;
    if (correspondenceHooks().editEvidence)
        correspondenceHooks().editEvidence(QFileInfo(path).absoluteFilePath(), aktuelleBerichtsumgebung().AktONR);
    else
        MsgDlg(QStringLiteral("Der Dokumentennachweis ist auf diesem System noch nicht eingerichtet."),
               MsgKind::Information);
}

void TPreviewForm::SendAsPDF(int channel)
{
    if (!m_doc)
        return;
    Sendet = true;
    Schliesst = false;
    Berichtstexte.EmpfaengerArt = kEmpfBewohner;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{Sendet};
    const CorrespondenceHooks& hooks = correspondenceHooks();
    if (channel == kAusgabeFax && hooks.faxAvailable && !hooks.faxAvailable()) {
        MsgDlg(QStringLiteral("Faxen nicht möglich. In den Verwalter-Stammdaten wurde noch kein Fax-Server "
                              "konfiguriert."),
               MsgKind::Information);
        return;
    }
    Berichtstexte.BerichtAusgabe = channel;
    Berichtstexte.EmpfaengerArt = m_empfaenger->currentIndex() + 1;
    const ReportEnvironment env = aktuelleBerichtsumgebung();
    const QString folder = env.NachweisPfad.isEmpty() ? QDir::tempPath() : env.NachweisPfad;
    QDir().mkpath(folder);
    const QString pdf = sendPdfPath(layoutName, folder);
    QString error;
    if (!m_doc->writePdf(pdf, &error)) {
        MsgDlg(error, MsgKind::Error);
        return;
    }
    ++m_ownDialogs;
    if (hooks.sendToRecipients)
        hooks.sendToRecipients(pdf, channel, Berichtstexte.EmpfaengerArt, env.AktONR);
    else
        MsgDlg(QStringLiteral("Das Senden per %1 ist auf diesem System noch nicht eingerichtet. Die PDF-Datei wurde "
                              "gespeichert:\r%2")
                   .arg(channel == kAusgabeFax ? QStringLiteral("Fax") : QStringLiteral("E-Mail"), pdf),
               MsgKind::Information);
    --m_ownDialogs;
}

void TPreviewForm::waitUntilClosed()
{
    QPointer<TPreviewForm> self(this);
    if (!isVisible())
        return;
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A close that is accepted hides the window before it is deleted.
    auto* watch = new QTimer(&loop);
    connect(watch, &QTimer::timeout, &loop, [&loop, self] {
        if (!self || !self->isVisible())
            loop.quit();
    });
    watch->start(50);
    loop.exec();
}

void TPreviewForm::closeEvent(QCloseEvent* event)
{
    if (m_preparing) {
        // Closing while the pages are prepared stops the preparation, which then closes the window.
        m_cancel = true;
        event->ignore();
        return;
    }
    if (Sendet) {
        event->ignore();
        return;
    }
    Schliesst = true;
    event->accept();
}

void TPreviewForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (Schliesst || Sendet || m_preparing || m_asking || m_ownDialogs > 0 || !isVisible())
        return;
    const bool minimized = event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized);
    const bool deactivated = event->type() == QEvent::ActivationChange && !isActiveWindow()
        && !QApplication::activeModalWidget() && QApplication::activeWindow() != nullptr;
    // Minimising also deactivates; both arrive together and make one question.
    if ((minimized || deactivated) && !m_askPending) {
        m_askPending = true;
        QTimer::singleShot(0, this, [this] {
            m_askPending = false;
            if (!Schliesst && !Sendet && !m_asking && isVisible())
                askCloseOnDeactivate();
        });
    }
}

void TPreviewForm::askCloseOnDeactivate()
{
    m_asking = true;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    const int answer = MsgDlg(QStringLiteral("Das deaktivieren/minimieren der Vorschau schliesst das "
                                             "Vorschaufenster. Fortfahren?"),
                              MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
    m_asking = false;
    if (answer == mrYes) {
        Schliesst = true;
        close();
    } else {
        showNormal();
        activateWindow();
    }
}

}
