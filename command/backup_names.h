// Where a backup beside the module goes, and how a person is told.
#pragma once

#include <string>

class QX_GUI;

// The backup writer's name beside the module, with a name for an untitled stage and a number
// when a backup of the same second is there already.
std::string freeBackupName(const QX_GUI& gui, const std::string& writersName);

// Says on the console and the status line where something was kept: "<lead><name>".
void sayWhereKept(QX_GUI& gui, const std::string& lead, const std::string& name);
