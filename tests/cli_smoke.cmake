# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tool on a short match and on bad input, checking exit codes and output.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_in.txt "7 7\n8 8\n")
execute_process(COMMAND ${CLI} play --seed 3 --size 15
                INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_in.txt
                OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play exited with ${status}")
endif()
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected two objects, got: ${out}")
endif()
string(JSON first GET "${out}" board 7 7)
if(NOT first STREQUAL "x")
  message(FATAL_ERROR "the player's mark is missing: ${out}")
endif()

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_bad.txt "7 7\n99 0\n")
execute_process(COMMAND ${CLI} play
                INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/cli_smoke_bad.txt
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR err STREQUAL "")
  message(FATAL_ERROR "a cell off the board must exit with 2 and a message, got ${status}: ${err}")
endif()

# --version names the project's version and ends the run as a success.
execute_process(COMMAND ${CLI} --version OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out STREQUAL "kvarnis-cli ${VERSION}\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--version: status ${status}, output '${out}', errors '${err}'")
endif()
