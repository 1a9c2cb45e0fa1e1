#pragma once
#include "core/report/RtfText.h"

namespace domv {

// What the readers of foreign formats (DOCX, RTF) collect before they build a
// document part; shared with the report engine's RTF reader.
namespace TxAufbau = report::Textaufbau;

}
