#pragma once
// The end-module operating-mode and alarm-status codecs: the eight "0"/"1" characters the database
// keeps (position 1 the highest bit) against the "OperationModes" and "Status" elements the drivers
// speak, laid out per family: pulse meter (RZQ), temperature (CQZ, also sensor and tank modules
// for the operating mode), sensor (PZQ, status only) and data logger (DQX).
// Each takes one text and gives one text, empty for "no result"; a run-time failure is shown at
// once and gives an empty text.
#include <QString>

namespace mdlFinalModules {

// Bit text to "OperationModes" element; anything but eight numeric characters gives an empty text.
QString Get_OM_RZQ_XMLFromFrame(const QString& OperationModeBits);
QString Get_OM_CQZ_XMLFromFrame(const QString& OperationModeBits);
QString Get_OM_DQX_XMLFromFrame(const QString& OperationModeBits);

// XML holding the family's attributes to bit text; a missing attribute gives an empty text.
QString Get_OM_RZQ_FrameFromXML(const QString& strXML);
QString Get_OM_CQZ_FrameFromXML(const QString& strXML);
QString Get_OM_DQX_FrameFromXML(const QString& strXML);

// "Status" XML to alarm-status bit text; a missing attribute gives an empty text.
QString Get_AppStatus_RZQ_FrameFromXML(const QString& strXML);
QString Get_AppStatus_CQZ_FrameFromXML(const QString& strXML);
QString Get_AppStatus_PZQ_FrameFromXML(const QString& strXML);
QString Get_AppStatus_DQX_FrameFromXML(const QString& strXML);

} // namespace mdlFinalModules
