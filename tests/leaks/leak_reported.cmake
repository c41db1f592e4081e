# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the leaking program and passes only when LeakSanitizer reports its leak
# in the timer handler.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the leak in the event handler was not reported:\n${err}")
endif()
string(FIND "${err}" "ERROR: LeakSanitizer: detected memory leaks" found)
string(FIND "${err}" "leakInTimerHandler" named)
if(found EQUAL -1 OR named EQUAL -1)
  message(FATAL_ERROR "no leak report naming the handler (status ${status}):\n${err}")
endif()
