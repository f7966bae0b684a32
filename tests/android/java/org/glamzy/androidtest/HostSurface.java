package org.glamzy.androidtest;

import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

/** What a host jar offers the game library: its natives and public static methods, by JNI name. */
public final class HostSurface {
    private HostSurface() {}

    /**
     * One line per method of the jar's classes outside the desktop-only package: "native CLASS NAME
     * SIGNATURE" for a native method, "static CLASS NAME SIGNATURE" for a public static one.
     */
    public static String[] describe(String jarPath, String desktopOnlyPrefix)
            throws IOException, ClassNotFoundException {
        List<String> lines = new ArrayList<>();
        try (JarFile jar = new JarFile(jarPath)) {
            Enumeration<JarEntry> entries = jar.entries();
            while (entries.hasMoreElements()) {
                String entry = entries.nextElement().getName();
                if (!entry.endsWith(".class") || entry.startsWith(desktopOnlyPrefix)) continue;
                String path = entry.substring(0, entry.length() - ".class".length());
                Class<?> cls = Class.forName(path.replace('/', '.'), false,
                        HostSurface.class.getClassLoader());
                for (Method m : cls.getDeclaredMethods()) {
                    int modifiers = m.getModifiers();
                    String kind = Modifier.isNative(modifiers) ? "native"
                            : Modifier.isPublic(modifiers) && Modifier.isStatic(modifiers) ? "static"
                            : null;
                    if (kind != null) lines.add(kind + " " + path + " " + m.getName() + " " + signature(m));
                }
            }
        }
        return lines.toArray(new String[0]);
    }

    private static String signature(Method m) {
        StringBuilder out = new StringBuilder("(");
        for (Class<?> parameter : m.getParameterTypes()) out.append(descriptor(parameter));
        return out.append(')').append(descriptor(m.getReturnType())).toString();
    }

    private static String descriptor(Class<?> type) {
        if (type.isArray()) return type.getName().replace('.', '/');
        if (!type.isPrimitive()) return "L" + type.getName().replace('.', '/') + ";";
        if (type == void.class) return "V";
        if (type == boolean.class) return "Z";
        if (type == long.class) return "J";
        // int I, byte B, char C, short S, float F, double D: the first letter, upper case.
        return type.getName().substring(0, 1).toUpperCase();
    }
}
