#pragma once
#include "core/report/ReportDocument.h"
#include "core/ui/TPreviewForm.h"

#include <memory>

namespace domv::Listenvorschau {

// A printed list in its own preview, fitted to the width; a modal preview is waited for,
// so that what comes next opens after it.
inline void zeigen(const std::shared_ptr<const report::ReportDocument>& doc)
{
    auto* vorschau = new TPreviewForm(doc, nullptr);
    vorschau->layoutName = doc->title;
    vorschau->show();
    vorschau->zoomToWidth();
    if (vorschau->isModal())
        vorschau->waitUntilClosed();
}

}
