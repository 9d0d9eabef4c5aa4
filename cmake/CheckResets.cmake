# Process-wide state starts fresh with every world. A mutable static variable in a header of the
# library folders (static data members, inline or not, and function-local statics of inline
# functions) escapes World::Reset unless it is on the list below; everything else keeps its
# state in a struct in the source, reached through engine::ResetState, which a fresh world
# replaces whole. A source that writes its own World::OnReset hook must be listed too, with the
# reason a plain value reset does not do. Run as `cmake -DROOT=<tree> -P CheckResets.cmake`;
# fails listing every static and hook that no reset covers.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ROOT)
    message(FATAL_ERROR "CheckResets: pass -DROOT=<source tree>")
endif()

set(folders engine foundation rendering resources startup presentation)

# header:name, the reason in the comment.
set(allowed_statics
    # The reset mechanism itself.
    "engine/core/ResetSingleton.h:instance"
    "engine/core/ResetSingleton.h:state"
    # Delegate identities must stay unique across worlds: a handler kept by a singleton would
    # otherwise compare equal to a new one.
    "engine/core/Delegate.h:counter"
    # Live handlers leave the register when they are destroyed; dropping it would lose threads
    # that are still running.
    "foundation/ThreadRegister.h:s"
    # Parser switches set once at start-up and read by worker threads without a lock.
    "foundation/JSONNode.h:allowLineComments"
    "foundation/JSONNull.h:reuseSameInstance"
    # The logger is written from every thread: its own hook puts the flags back with atomic
    # stores and empties the queues, the day file, the secrets and the log path under their locks.
    "foundation/Debuger.h:able"
    "foundation/Debuger.h:debugWorking"
    "foundation/Debuger.h:PopupException"
    "foundation/Debuger.h:logToConsole"
    "foundation/Debuger.h:logToGUI"
    "foundation/Debuger.h:instance"
    "foundation/Debuger.h:logLock"
    "foundation/Debuger.h:cacheLogPath"
    "foundation/Debuger.h:fileLockObj"
    "foundation/Debuger.h:queueLock"
    "foundation/Debuger.h:toLogQueue"
    "foundation/Debuger.h:logList"
    "foundation/Debuger.h:exceptionStr"
    "foundation/Debuger.h:dayFile"
    "foundation/Debuger.h:dayFileDate"
    "foundation/Debuger.h:secretLock"
    "foundation/Debuger.h:secrets"
    "foundation/Debuger.h:anySecrets"
    # Only read: the console's opening gesture.
    "foundation/Debuger.h:defaultTrigger"
    # Switches that callers set by assignment (the server-fault table among them); its own hook
    # puts both back.
    "foundation/NoltWWWLoader.h:useWWW"
    "foundation/NoltWWWLoader.h:TimeOut"
    # The loaded game module; its own hook unloads it.
    "startup/HotCodeApp.h:gameAss")

# Sources whose hook does more than put values back.
set(allowed_hooks
    # The reset mechanism itself.
    "engine/core/World.cpp"
    "engine/core/ResetSingleton.h"
    # Stops the network threads.
    "engine/net/NetworkThread.cpp"
    # Stops the loading thread.
    "engine/assets/AssetLoadQueue.cpp"
    # Disposes the widget tree before dropping it.
    "engine/ui/GRoot.cpp"
    # Aborts the downloads in flight before dropping them.
    "engine/android/AndroidSide.cpp"
    # Disarms the write fault with the lock and flag that writers on any thread read.
    "engine/io/File.cpp"
    # Atomics that any thread reads: put back by atomic stores.
    "engine/core/TimeZone.cpp"
    "foundation/TaskExt.cpp"
    # Stops the word-table workers before dropping the table.
    "foundation/IllegalWordDetection.cpp"
    # The logger's flags, queues, day file, secrets and log path (see Debuger.h above).
    "foundation/Debuger.cpp"
    # The loader's switches (see NoltWWWLoader.h above).
    "foundation/NoltWWWLoader.cpp"
    # Puts an atomic back beside its fields under the lock that path builders on any thread take.
    "resources/NoltPathUtil.cpp"
    # Unloads the game module. Registered when the library loads, so it runs after every later
    # hook: state reset before it may still hold the module's code.
    "startup/HotCodeApp.cpp")

set(violations)
foreach(folder ${folders})
    file(GLOB_RECURSE headers ${ROOT}/${folder}/*.h)
    foreach(header ${headers})
        file(RELATIVE_PATH shown ${ROOT} ${header})
        file(READ ${header} text)
        # Brackets and backslashes would bend the list split below; comments, strings and
        # preprocessor lines are not declarations.
        string(REGEX REPLACE "\\[\\[[a-z_:]+(\\([^)]*\\))?\\]\\]" "" text "${text}")
        string(REGEX REPLACE "[][\\\\]" "_" text "${text}")
        string(REGEX REPLACE "//[^\n]*" "" text "${text}")
        string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" text "${text}")
        string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\\1" text "${text}")
        # One chunk per declaration head: split at every end of statement and every brace.
        string(REGEX REPLACE "[{}]" ";" chunks "${text}")
        foreach(chunk IN LISTS chunks)
            if(NOT chunk MATCHES "^[ \t\n]*((public|private|protected)[ \t]*:)?[ \t\n]*((inline[ \t\n]+)?static[ \t\n].*)$")
                continue()
            endif()
            string(REGEX REPLACE "=.*" "" head "${CMAKE_MATCH_3}")
            # Template arguments may hold parentheses and const; drop them, innermost first.
            set(previous "")
            while(NOT head STREQUAL previous)
                set(previous "${head}")
                string(REGEX REPLACE "<[^<>]*>" "" head "${head}")
            endwhile()
            # Const when the last const stands after every star (a pointer to const data is mutable);
            # constinit only fixes when the value is set.
            if(head MATCHES "\\(" OR head MATCHES "(^|[ \t\n*&])constexpr[ \t\n]"
               OR head MATCHES "(^|[ \t\n*&])const[ \t\n][^*]*$")
                continue()
            endif()
            string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*[ \t\n]*$" name "${head}")
            string(STRIP "${name}" name)
            if(NOT "${shown}:${name}" IN_LIST allowed_statics)
                list(APPEND violations "${shown}: static ${name} escapes the world's reset")
            endif()
        endforeach()
    endforeach()

    file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(source ${sources})
        file(RELATIVE_PATH shown ${ROOT} ${source})
        file(STRINGS ${source} hooks REGEX "World::OnReset\\(")
        if(hooks AND NOT shown IN_LIST allowed_hooks)
            list(APPEND violations "${shown}: its own World::OnReset hook (use engine::ResetState, or list it here)")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " listed)
    message(FATAL_ERROR "process-wide state no reset covers:\n  ${listed}")
endif()
