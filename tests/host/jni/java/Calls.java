package check;

import java.util.Arrays;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.function.Supplier;

/** Remembers how the plugin classes were called, and supplies their results. */
public class Calls {
    /** The latest arguments of each method. */
    static final Map<String, String> made = new ConcurrentHashMap<>();
    static volatile Supplier<String> text = () -> "text";

    public static void record(Object... arguments) {
        String method = StackWalker.getInstance().walk(frames -> frames
            .filter(frame -> !frame.getClassName().equals(Calls.class.getName()))
            .findFirst().orElseThrow().getMethodName());
        made.put(method, Arrays.toString(arguments));
    }

    public static boolean flag(Object... arguments) {
        record(arguments);
        return true;
    }

    public static long number(Object... arguments) {
        record(arguments);
        return (1L << 40) + 3;
    }

    public static String text(Object... arguments) {
        record(arguments);
        return text.get();
    }
}
