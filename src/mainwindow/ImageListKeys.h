#pragma once
// The pictures of the main window's image lists, by folder of data/mainwindow and key. The window
// fills its lists from them (MainWindowImages.cpp) and the generator under tools/ draws them.
// Toolbar pictures are 48 by 48 pixels, each with a greyed twin of the same key for the lists of
// disabled buttons; the tree's and the mode tabs' pictures are 16 by 16.
#include <array>

namespace imagelistkeys {

// Under "toolbar/" and, greyed, "toolbar-inactive/".
constexpr std::array kNetworkKeys = {"Associate",     "Disassociate", "EditEq",       "RSSI_CONC",
                                     "RSSI",          "Pairing",      "XML",          "SynchroM",
                                     "SynchroS",      "Desynchro",    "COMNOK",       "COMOK",
                                     "SDPActivation", "Synchronize",  "Desynchronize"};
constexpr std::array kConcentratorKeys = {"ADDCON",      "DELCON",        "PROP_CONC",         "CLEARTABLE",
                                          "WRITEPARAM",  "READPARAM",     "READINTERNALMETER", "READE2PROM",
                                          "WRITEE2PROM", "CHANGEMODESMS", "CHANGEMODEGPRS",    "DOWNCELL",
                                          "UPDATE_TIME"};
constexpr std::array kRepeaterKeys = {"ADDREP", "DELREP", "PROP_REP", "REP_MODE", "SDP"};
constexpr std::array kModuleKeys = {"ADDMOD", "DELMOD", "PROP_QZV", "ADDPARAM", "DELPARAM", "SDP"};
constexpr std::array kHubKeys = {"ADDNQZ",     "DELNQZ",    "PROP_NQZ",   "CLEARTABLE",
                                 "WRITEPARAM", "READPARAM", "UPDATE_TIME"};
// Under "toolbar/" only: the designed toolbars address them by position, in this order.
constexpr std::array kStatisticKeys = {"APPLY", "DELRES", "SAVE", "LISTEN_ON", "LISTEN_OFF"};
// Under "modes/".
constexpr std::array kModeKeys = {"NETWORK", "UPDATE", "STATISTICS", "DM", "TESTER"};
// Under "tree/".
constexpr std::array kTreeKeys = {"MODULEFINAL", "NODARRA",       "NODARRAREP", "MODARI", "DOSSIER",
                                  "REPETEUR",    "CONCENTRATEUR", "INACTIF",    "ZENTOR", "ZENTORREP"};

constexpr int kToolbarSize = 48;
constexpr int kSmallSize = 16;

} // namespace imagelistkeys
